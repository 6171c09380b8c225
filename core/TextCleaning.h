#pragma once

#include "Text.h"

#include <cstddef>
#include <string_view>

// The text the cipher works on: every character of the input in order, with the capitals A-Z
// kept, "a" to "z" raised, the digits spelled out as German number words ("0" -> "NULL", ...),
// the umlauts and ß expanded ("AE", "OE", "UE", "SZ"), and everything else dropped.
Text CleanInputText(std::string_view text);

// The same, written into result so that its storage is reused; text must not view result.
void CleanInputText(std::string_view text, Text& result);

// From this length on the result goes out with streaming stores, past the caches, where it would
// not stay anyway: that spares reading each line of the result's memory before it is written.
inline constexpr std::size_t kCleaningStreamsFrom = std::size_t{32} << 20;
