#pragma once

#include "Text.h"

#include <array>
#include <string_view>

// A text as it is written, read for the search with its word breaks: the letters A-Z and a-z,
// raised to capitals; for the letters outside A-Z within a word (umlauts, ß, an accented
// letter), in Windows-1252 or UTF-8, one kInWordMark for each run of their bytes; and one word
// break (kWordBreak) for every run of other bytes between two words, none at either end. So
// "Größe" is GR*E, "über" *BER, "daß er" DA* ER. Every other byte stands in the text as it is
// and is no letter of the cipher: digits, punctuation, line breaks.
class WordsOfText {
public:
    // Appends to words what bytes, the next piece of the text, add to them.
    void Take(std::string_view bytes, Text& words);

private:
    bool inText_ = false;                  // a letter has come
    bool broken_ = false;                  // other bytes have come since the last letter
    bool afterLetter_ = false;             // the last byte was a letter
    bool foreign_ = false;                 // the last byte was one of a letter outside A-Z
    std::array<unsigned char, 2> kinds_{}; // what the last two bytes can be of such a letter
};

// The words of a whole text.
Text WordsOf(std::string_view bytes);

// Whether a byte is a letter of the cipher, A-Z or a-z.
inline bool IsCipherLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
