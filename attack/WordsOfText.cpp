#include "WordsOfText.h"

#include "PairingSolver.h"

#include <array>

namespace {

// What a byte can be of a letter outside A-Z: the first byte of one (a letter of Windows-1252,
// or the first byte of a UTF-8 sequence of a letter), or a byte 0x80-0xBF, which goes on the
// one before it in UTF-8. Left out as first bytes: × and ÷, and the UTF-8 first bytes of
// U+0080-U+00BF (a no-break space, «, §), of U+2000-U+2FFF (dashes, quotation marks, €) and of
// U+F000-U+FFFF (the byte order mark), whose Windows-1252 letters (Â, â, ï) German rarely has.
enum ByteKind : unsigned char { kOther, kFirst, kFollowing };

constexpr std::array<unsigned char, 256> kKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0x80; c < 0xC0; ++c)
        kinds[c] = kFollowing;
    for (int c = 0xC3; c < 0x100; ++c)
        kinds[c] = kFirst;
    for (const int c : {0xD7, 0xE2, 0xEF, 0xF7})
        kinds[c] = kOther;
    return kinds;
}();

} // namespace

void WordsOfText::Take(std::string_view bytes, Text& words) {
    // Without a branch on the byte, through a pointer into room for the most it can add (a symbol
    // for each byte, a break and a mark held over from the last piece, one byte written past the
    // end): in prose letters and other bytes take turns too often for a branch to guess, and a
    // string's push_back per byte took a third of the time of a long text.
    const std::size_t start = words.size();
    words.resize(start + bytes.size() + 3);
    // The state in locals: the bytes written could alias the members, which would then go
    // through memory at every byte.
    bool inText = inText_, broken = broken_, afterLetter = afterLetter_, foreign = foreign_;
    char* out = words.data() + start;
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const unsigned folded = (byte | 0x20u) - 'a';
        const bool letter = folded < 26;
        const unsigned kind = kKinds[byte];
        const bool foreignNow = kind == kFirst || (kind == kFollowing && foreign);
        // A break before a letter after other bytes; a mark for the foreign bytes right after a
        // letter at once, and for those right before one when it comes.
        *out = kWordBreak;
        out += letter & inText & broken;
        *out = kInWordMark;
        out += (letter & foreign & (broken | !inText)) | (foreignNow & afterLetter);
        *out = char('A' + folded);
        out += letter;
        broken = !letter & (foreignNow ? broken : inText);
        afterLetter = letter;
        foreign = foreignNow;
        inText = inText | letter;
    }
    inText_ = inText;
    broken_ = broken;
    afterLetter_ = afterLetter;
    foreign_ = foreign;
    words.resize(std::size_t(out - words.data()));
}

Text WordsOf(std::string_view bytes) {
    Text words;
    WordsOfText().Take(bytes, words);
    return words;
}
