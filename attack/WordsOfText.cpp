#include "WordsOfText.h"

#include "LanguageModelTerms.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// What a byte can be of a letter outside A-Z: the first byte of one (a letter of Windows-1252,
// or the first byte of a UTF-8 sequence of a letter), or a byte 0x80-0xBF, which goes on the
// one before it in UTF-8. Left out as first bytes: × and ÷, and the UTF-8 first bytes of
// U+0080-U+00BF (a no-break space, «, §), of U+2000-U+2FFF (dashes, quotation marks, €) and of
// U+F000-U+FFFF (the byte order mark), whose Windows-1252 letters (Â, â, ï) German rarely has.
enum ByteKind : unsigned char { kOther = 0, kFirst = 1, kFollowing = 2 };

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
    unsigned inText = inText_, broken = broken_, afterLetter = afterLetter_, foreign = foreign_;
    unsigned kind1 = kinds_[0], kind2 = kinds_[1]; // of the byte before, and the one before it
    char* out = words.data() + start;
    const auto take = [&](unsigned char byte) {
        const unsigned folded = (byte | 0x20u) - 'a';
        const unsigned letter = folded < 26;
        const unsigned kind = kKinds[byte];
        // A letter's sequence in UTF-8 is at most three bytes long.
        const unsigned foreignNow =
            (kind & kFirst) | (kind >> 1 & ((kind1 & kFirst) | (kind1 >> 1 & kind2 & kFirst)));
        // A break before a letter after other bytes; a mark for the foreign bytes right after a
        // letter at once, and for those right before one when it comes.
        *out = kWordBreak;
        out += letter & inText & broken;
        *out = kInWordMark;
        out += (letter & foreign & (broken | (inText ^ 1))) | (foreignNow & afterLetter);
        *out = char('A' + folded);
        out += letter;
        broken = (letter ^ 1) & (foreignNow ? broken : inText);
        afterLetter = letter;
        foreign = foreignNow;
        inText |= letter;
        kind2 = kind1;
        kind1 = kind;
    };
    // The same for a byte below 0x80 after one: no mark comes or goes.
    const auto takeAscii = [&](unsigned char byte) {
        const unsigned folded = (byte | 0x20u) - 'a';
        const unsigned letter = folded < 26;
        *out = kWordBreak;
        out += letter & inText & broken;
        *out = char('A' + folded);
        out += letter;
        broken = (letter ^ 1) & inText;
        afterLetter = letter;
        inText |= letter;
    };
    // Blocks of ASCII the shorter way: most of a German text, whose umlauts come a few times a
    // line.
    constexpr std::size_t kBlock = 16;
    std::size_t at = 0;
    for (; at + kBlock <= bytes.size(); at += kBlock) {
        std::uint64_t halves[2];
        std::memcpy(halves, bytes.data() + at, kBlock);
        if (!foreign && !((halves[0] | halves[1]) & 0x8080808080808080u)) {
            for (std::size_t k = 0; k < kBlock; ++k)
                takeAscii(static_cast<unsigned char>(bytes[at + k]));
            kind1 = kind2 = kOther;
        } else {
            for (std::size_t k = 0; k < kBlock; ++k)
                take(static_cast<unsigned char>(bytes[at + k]));
        }
    }
    for (; at < bytes.size(); ++at)
        take(static_cast<unsigned char>(bytes[at]));
    inText_ = inText != 0;
    broken_ = broken != 0;
    afterLetter_ = afterLetter != 0;
    foreign_ = foreign != 0;
    kinds_ = {static_cast<unsigned char>(kind1), static_cast<unsigned char>(kind2)};
    words.resize(std::size_t(out - words.data()));
}

Text WordsOf(std::string_view bytes) {
    Text words;
    WordsOfText().Take(bytes, words);
    return words;
}
