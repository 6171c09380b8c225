#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using LetterCounts = std::array<std::uint64_t, 26>;

// How often each capital A-Z occurs in the text; other bytes are not counted.
LetterCounts CountLetters(std::string_view text);
