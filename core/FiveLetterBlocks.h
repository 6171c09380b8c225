#pragma once

#include "Text.h"

#include <string_view>

// The text in groups of five characters separated by single spaces, with no space in front of
// the first group or after the last. A text of at most five characters stays as it is.
Text FiveLetterBlocks(std::string_view text);

// The same, written into result so that its storage is reused; text must not view result.
void FiveLetterBlocks(std::string_view text, Text& result);
