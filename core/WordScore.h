#pragma once

#include "LanguageModel.h"

#include <cstdint>
#include <string_view>

// Each letter that no known word covers costs this much, in units of 1 / kLogScale nat.
inline constexpr int kUnknownLetterLog = -4 * int(kLogScale);

// How well a clean text reads as German words: the log-probability of its best cut into words
// the model knows, each letter outside them at kUnknownLetterLog; in units of 1 / kLogScale nat.
std::int64_t WordScore(std::string_view text, const LanguageModel& model);
