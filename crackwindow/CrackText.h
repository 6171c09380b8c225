#pragma once

#include "LetterCounts.h"
#include "Pairing.h"
#include "Text.h"

#include <string>
#include <string_view>

// The cipher text as the window holds it: as written, in UTF-8, and as the search reads it,
// with its word breaks (WordsOfText, as solve --preserve reads a text) or cleaned as the
// program cleans its input.
struct CrackText {
    Text searched;
    bool breaks = false;   // read with its word breaks
    LetterCounts counts{}; // of the whole text's letters
    LetterSet present{};
    std::uint64_t letters = 0;
};

// Below this many letters nothing can be told from a text.
inline constexpr std::uint64_t kFewestSolvedLetters = 10;

// With keepBreaks, a text is read with its word breaks unless it stands in five-letter blocks, as
// the cipher's programs write a cipher text: their spaces break no words.
CrackText ReadCrackText(std::string_view utf8, bool keepBreaks);

// Whether words (WordsOfText) are four or more blocks of five letters, the last one perhaps
// shorter.
bool InBlocks(std::string_view words);

// A known word as the search reads the text: with word breaks, as whole words; else cleaned.
Text ReadKnownWord(std::string_view utf8, bool keepBreaks);

// The text as written with each letter A-Z and a-z swapped by the pairing in its own case; every
// other byte stays.
std::string DecodeAsWritten(const Pairing& pairing, std::string_view utf8);
