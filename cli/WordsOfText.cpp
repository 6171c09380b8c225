#include "WordsOfText.h"

#include "PairingSolver.h"

namespace cli {

void WordsOfText::Take(std::string_view bytes, Text& words) {
    for (const char c : bytes) {
        if (!IsCipherLetter(c)) {
            broken_ = inText_;
            continue;
        }
        if (broken_)
            words += kWordBreak;
        words += c >= 'a' ? char(c - 'a' + 'A') : c;
        inText_ = true;
        broken_ = false;
    }
}

Text WordsOf(std::string_view bytes) {
    Text words;
    WordsOfText().Take(bytes, words);
    return words;
}

} // namespace cli
