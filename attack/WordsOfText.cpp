#include "WordsOfText.h"

#include "PairingSolver.h"

void WordsOfText::Take(std::string_view bytes, Text& words) {
    // Without a branch on the byte, through a pointer into room for the most it can add (a letter
    // for each byte, a break held over from the last piece, one byte written past the end): in
    // prose letters and other bytes take turns too often for a branch to guess, and a string's
    // push_back per byte took a third of the time of a long text.
    const std::size_t start = words.size();
    words.resize(start + bytes.size() + 2);
    // The state in locals: the bytes written could alias the members, which would then go
    // through memory at every byte.
    bool inText = inText_, broken = broken_;
    char* out = words.data() + start;
    for (const char c : bytes) {
        const unsigned folded = (static_cast<unsigned char>(c) | 0x20u) - 'a';
        const bool letter = folded < 26;
        *out = kWordBreak;
        out += letter & broken;
        *out = char('A' + folded);
        out += letter;
        broken = !letter & inText;
        inText = inText | letter;
    }
    inText_ = inText;
    broken_ = broken;
    words.resize(std::size_t(out - words.data()));
}

Text WordsOf(std::string_view bytes) {
    Text words;
    WordsOfText().Take(bytes, words);
    return words;
}
