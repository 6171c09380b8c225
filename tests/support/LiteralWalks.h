#pragma once

#include "Text.h"

#include <cstddef>

// Cleaning, substitution and five-letter blocks done the slow way, step by step on the text
// itself: positions counted from 1, one character erased, replaced or inserted at a time,
// every key position scanned for every character. The tests hold the fast operations against
// these; they are quadratic and have no place in the program.
namespace literal {

struct CleaningWalk {
    Text text;
    std::size_t charCount = 0; // the position minus one, as the last step left it
    std::size_t steps = 0;
};

CleaningWalk WalkCleanInputText(Text text);
Text CleanInputText(Text text);

// A character that no key position matches passes unchanged.
Text Substitute(const Text& text, const Text& key);

Text FiveLetterBlocks(Text text);

} // namespace literal
