#include "TextDecoder.h"

#include "Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utf8proc.h>

namespace cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A tail without ASCII grows only in a text without spaces or line breaks; past this it is
// composed where no character can reach back across the split.
constexpr std::size_t kLongTail = 64 * 1024;

constexpr auto kCompose = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// The first position from k on whose byte is (ascii) or is not (!ascii) below 128, eight at a
// time; the size if there is none.
template <bool ascii> std::size_t Find(std::string_view s, std::size_t k) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (; k + 8 <= s.size(); k += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + k, 8);
        const std::uint64_t high = ascii ? ~word & kHighBits : word & kHighBits;
        if (high != 0)
            break;
    }
    for (; k < s.size(); ++k)
        if (IsAscii(s[k]) == ascii)
            return k;
    return s.size();
}

struct Sequence {
    std::size_t length; // the whole sequence, or its maximal part that could begin one
    bool valid;
    bool complete; // false where the bytes ran out before the sequence did
    char32_t codePoint;
};

// The UTF-8 sequence at the front of s, after the table of well-formed sequences: the second
// byte's range depends on the first, so that overlong forms, surrogates and code points past
// U+10FFFF are no sequence.
Sequence ReadSequence(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false, true, kReplacement};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k == s.size())
            return {k, false, false, kReplacement};
        const auto next = static_cast<unsigned char>(s[k]);
        if (next < low || next > high)
            return {k, false, true, kReplacement};
        c = (c << 6) | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {length, true, true, c};
}

// Characters that are never composed with the one before them, so a text may be split in front
// of them: the letters of Latin-1, kana, CJK ideographs and Hangul syllables.
bool StartsAfresh(char32_t c) {
    return (c >= 0xA0 && c <= 0xFF) || (c >= 0x3041 && c <= 0x3096) ||
           (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

} // namespace

void TextDecoder::Decode(std::string_view bytes, Text& text) {
    if (encoding_ == Encoding::Windows1252) {
        text += tail_;
        tail_.clear();
        text.append(bytes);
        return;
    }
    std::size_t last = bytes.size();
    while (last > 0 && !IsAscii(bytes[last - 1]))
        --last;
    if (last == 0) {
        tail_.append(bytes);
        if (tail_.size() > kLongTail)
            FlushLongTail(text);
        return;
    }
    // Any place in front of an ASCII character is a safe split: no sequence runs across it, and
    // no character is composed with the one before it.
    --last;
    const std::size_t first = Find<true>(bytes, 0);
    tail_.append(bytes.substr(0, first));
    Convert(tail_, text);
    Convert(bytes.substr(first, last - first), text);
    tail_.assign(bytes.substr(last));
}

void TextDecoder::Finish(Text& text) {
    Convert(tail_, text);
    tail_.clear();
}

void TextDecoder::Convert(std::string_view segment, Text& text) {
    std::size_t k = 0;
    while (k < segment.size()) {
        if (encoding_ == Encoding::Windows1252) {
            text.append(segment.substr(k));
            return;
        }
        const std::size_t run = Find<false>(segment, k);
        text.append(segment.substr(k, run - k));
        if (run == segment.size())
            return;
        const std::size_t end = Find<true>(segment, run);
        ConvertRun(segment.substr(run, end - run), run > 0, text);
        k = end;
    }
}

void TextDecoder::ConvertRun(std::string_view run, bool afterAscii, Text& text) {
    if (encoding_ == Encoding::Detect)
        encoding_ = ReadSequence(run).valid ? Encoding::Utf8 : Encoding::Windows1252;
    if (encoding_ == Encoding::Windows1252) {
        text.append(run);
        return;
    }
    codePoints_.clear();
    bool latin1 = true;
    for (std::size_t k = 0; k < run.size();) {
        const Sequence sequence = ReadSequence(run.substr(k));
        codePoints_.push_back(sequence.codePoint);
        latin1 = latin1 && sequence.codePoint <= 0xFF;
        k += sequence.length;
    }
    // Latin-1 is composed already, and none of it is composed with what stands before it.
    if (latin1) {
        for (const char32_t c : codePoints_)
            text.push_back(static_cast<char>(UnicodeToWindows1252(c)));
        return;
    }
    // The ASCII letter in front may take a combining mark of the run.
    valid_.clear();
    if (afterAscii) {
        valid_.push_back(text.back());
        text.pop_back();
    }
    for (const char32_t c : codePoints_) {
        utf8proc_uint8_t bytes[4];
        const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
        valid_.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    const auto* in = reinterpret_cast<const utf8proc_uint8_t*>(valid_.data());
    const auto inLength = static_cast<utf8proc_ssize_t>(valid_.size());
    utf8proc_ssize_t count = 0;
    while ((count = utf8proc_decompose(in, inLength, composed_.data(),
                                       static_cast<utf8proc_ssize_t>(composed_.size()), kCompose)) >
           static_cast<utf8proc_ssize_t>(composed_.size()))
        composed_.resize(static_cast<std::size_t>(count));
    // The input is valid UTF-8, so neither call can fail.
    count = utf8proc_normalize_utf32(composed_.data(), count, kCompose);
    for (utf8proc_ssize_t k = 0; k < count; ++k)
        text.push_back(
            static_cast<char>(UnicodeToWindows1252(static_cast<char32_t>(composed_[k]))));
}

void TextDecoder::FlushLongTail(Text& text) {
    if (encoding_ == Encoding::Detect)
        encoding_ = ReadSequence(std::string_view(tail_).substr(Find<false>(tail_, 0))).valid
                        ? Encoding::Utf8
                        : Encoding::Windows1252;
    if (encoding_ == Encoding::Windows1252) {
        Convert(tail_, text);
        tail_.clear();
        return;
    }
    std::size_t split = 0;
    std::size_t lastStart = 0;
    const std::string_view tail = tail_;
    for (std::size_t k = Find<false>(tail, 0); k < tail.size();) {
        const Sequence sequence = ReadSequence(tail.substr(k));
        if (!sequence.complete)
            break;
        lastStart = k;
        if (k > 0 && sequence.valid && StartsAfresh(sequence.codePoint))
            split = k;
        k += sequence.length;
    }
    // Without such a character, at least every whole sequence is converted: a text of
    // nothing but combining marks may then compose differently at this place.
    if (split == 0)
        split = lastStart;
    Convert(tail.substr(0, split), text);
    tail_.erase(0, split);
}

} // namespace cli
