#include "WordsOfText.h"

#include "PairingSolver.h"

namespace cli {

void WordsOfText::Take(std::string_view bytes, Text& words) {
    // Written through a pointer into room for the most it can add, a letter for each byte and a
    // break held over from the last piece: a string's push_back per byte took a third of the
    // time of a long text.
    const std::size_t start = words.size();
    words.resize(start + bytes.size() + 1);
    char* out = words.data() + start;
    for (const char c : bytes) {
        const unsigned folded = (static_cast<unsigned char>(c) | 0x20u) - 'a';
        if (folded >= 26) {
            broken_ = inText_;
            continue;
        }
        if (broken_)
            *out++ = kWordBreak;
        *out++ = char('A' + folded);
        inText_ = true;
        broken_ = false;
    }
    words.resize(std::size_t(out - words.data()));
}

Text WordsOf(std::string_view bytes) {
    Text words;
    WordsOfText().Take(bytes, words);
    return words;
}

} // namespace cli
