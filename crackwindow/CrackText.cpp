#include "CrackText.h"

#include "LanguageModelTerms.h"
#include "Substitution.h"
#include "TextCleaning.h"
#include "TextDecoder.h"
#include "WordsOfText.h"

#include <algorithm>

namespace {

// The program's text (Windows-1252) of UTF-8, which is what cleaning reads.
Text ProgramText(std::string_view utf8) {
    return textinput::DecodeText(utf8, textinput::Encoding::Utf8);
}

} // namespace

bool InBlocks(std::string_view words) {
    std::size_t blocks = 0, start = 0;
    for (;;) {
        const std::size_t end = std::min(words.find(kWordBreak, start), words.size());
        const std::size_t length = end - start;
        const bool last = end == words.size();
        if (length > 5 || (!last && length < 5) || length == 0)
            return false;
        for (std::size_t k = start; k < end; ++k)
            if (words[k] < 'A' || words[k] > 'Z')
                return false;
        blocks += length == 5;
        // Two or three words of five letters happen in prose too.
        if (last)
            return blocks >= 4;
        start = end + 1;
    }
}

CrackText ReadCrackText(std::string_view utf8, bool keepBreaks) {
    CrackText text;
    if (keepBreaks) {
        text.searched = WordsOf(utf8);
        text.breaks = !InBlocks(text.searched);
    }
    if (!text.breaks)
        text.searched = CleanInputText(ProgramText(utf8));
    text.counts = CountLetters(text.searched);
    for (int x = 0; x < 26; ++x) {
        text.present[x] = text.counts[x] > 0;
        text.letters += text.counts[x];
    }
    return text;
}

Text ReadKnownWord(std::string_view utf8, bool keepBreaks) {
    return keepBreaks ? WordsOf(utf8) : CleanInputText(ProgramText(utf8));
}

std::string DecodeAsWritten(const Pairing& pairing, std::string_view utf8) {
    const SubstitutionTable table = SubstitutionTable::KeepingCase(KeyOfPairing(pairing));
    std::string plain(utf8);
    plain.resize(table.Apply(plain.data(), plain.size(), plain.data()));
    return plain;
}
