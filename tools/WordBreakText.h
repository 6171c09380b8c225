#pragma once

#include "Text.h"

#include <string_view>

// A text in the form a cipher text that keeps its word breaks is read in: the letters A-Z and
// a-z as capitals, and every run of other bytes (spaces, punctuation, digits, the bytes of an
// umlaut, line ends) one kWordBreak between two words; none at either end.
Text WordBreakText(std::string_view text);
