#include "TextDecoder.h"

#include "ByteCompaction.h"
#include "CpuFeatures.h"
#include "Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utf8proc.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A tail without ASCII grows only in a text without spaces or line breaks; past this it is
// composed where no character can reach back across the split.
constexpr std::size_t kLongTail = 64 * 1024;

constexpr auto kCompose = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

constexpr std::size_t kBlock = 16;
// Room past the result for the vector loops' whole stores.
constexpr std::size_t kSlack = 32;

// How many of the kBlock bytes at p are ASCII before the first that is not.
std::size_t AsciiPrefix(const unsigned char* p) {
#ifdef __SSE2__
    const auto high = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    return high == 0 ? kBlock : static_cast<std::size_t>(__builtin_ctz(high));
#else
    std::size_t k = 0;
    while (k < kBlock && p[k] < 0x80)
        ++k;
    return k;
#endif
}

#ifdef KC_HAVE_AVX2_PATH

// German text in UTF-8 is ASCII with two-byte sequences of Latin-1 among it. Those from U+00A0
// on become their byte, the sequence's second byte plus 0x40 after C3. Whole blocks of 32 bytes
// are converted while they hold nothing else and their last character cannot take a combining
// mark from the byte after them; the first other block is left to the caller. Moves read and
// written on past what was converted; written needs room for 8 bytes more than it gets.
__attribute__((target("avx2"))) void ConvertLatin1Blocks(const unsigned char* in,
                                                         std::size_t length, std::size_t& read,
                                                         char*& written) {
    // Kept in locals: a store through char* could change them for all the compiler knows.
    std::size_t k = read;
    char* out = written;
    const __m256i c2 = _mm256_set1_epi8('\xC2');
    const __m256i c3 = _mm256_set1_epi8('\xC3');
    const __m256i topBits = _mm256_set1_epi8('\xC0');
    const __m256i continuation = _mm256_set1_epi8('\x80');
    const __m256i lastControl = _mm256_set1_epi8('\x9F');
    const __m256i c3Offset = _mm256_set1_epi8(0x40);
    constexpr unsigned kLastBit = 1u << 31;
    for (; k + 33 <= length; k += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        // No shortcut for a block of ASCII alone: which blocks hold an umlaut is too random a
        // branch to predict, and the full way costs less than a missed guess.
        const auto high = static_cast<unsigned>(_mm256_movemask_epi8(bytes));
        const __m256i isC2 = _mm256_cmpeq_epi8(bytes, c2);
        const __m256i isLead = _mm256_or_si256(isC2, _mm256_cmpeq_epi8(bytes, c3));
        const auto leads = static_cast<unsigned>(_mm256_movemask_epi8(isLead));
        const auto seconds = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(_mm256_and_si256(bytes, topBits), continuation)));
        // Seconds up to 0x9F after C2 are the C1 controls, which Windows-1252 mostly lacks.
        const auto controls = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, lastControl), bytes)));
        const auto c2Leads = static_cast<unsigned>(_mm256_movemask_epi8(isC2));
        const unsigned next = in[k + 32];
        if ((leads | seconds) != high || (leads & kLastBit) || seconds != leads << 1 ||
            (seconds & controls & c2Leads << 1) ||
            ((seconds & kLastBit) && next >= 0x80 && next != 0xC2 && next != 0xC3))
            break;
        const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k + 1));
        const __m256i value =
            _mm256_add_epi8(after, _mm256_andnot_si256(isC2, _mm256_and_si256(isLead, c3Offset)));
        const __m256i converted = _mm256_blendv_epi8(bytes, value, isLead);
        const unsigned keep = ~seconds;
        const __m128i low = _mm256_castsi256_si128(converted);
        const __m128i upper = _mm256_extracti128_si256(converted, 1);
        out = compaction::KeepEight(low, keep & 0xFF, 0, out);
        out = compaction::KeepEight(low, (keep >> 8) & 0xFF, 8, out);
        out = compaction::KeepEight(upper, (keep >> 16) & 0xFF, 0, out);
        out = compaction::KeepEight(upper, keep >> 24, 8, out);
    }
    read = k;
    written = out;
}

#endif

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
    // The result is never longer than the bytes, but for the rare composed run; the slack lets
    // the ASCII loop store whole blocks.
    const std::size_t base = text.size();
    text.resize(base + segment.size() + kSlack);
    std::size_t out = base;
    std::size_t k = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(segment.data());
    while (k < segment.size()) {
        if (encoding_ == Encoding::Windows1252) {
            std::memcpy(text.data() + out, in + k, segment.size() - k);
            out += segment.size() - k;
            break;
        }
#ifdef KC_HAVE_AVX2_PATH
        if (encoding_ == Encoding::Utf8 && CpuHasAvx2()) {
            char* end = text.data() + out;
            ConvertLatin1Blocks(in, segment.size(), k, end);
            out = static_cast<std::size_t>(end - text.data());
        }
#endif
        // ASCII a block at a time: stored whole, the end moved on past its ASCII bytes.
        while (k + kBlock <= segment.size()) {
            std::memcpy(text.data() + out, in + k, kBlock);
            const std::size_t ascii = AsciiPrefix(in + k);
            k += ascii;
            out += ascii;
            if (ascii < kBlock)
                break;
        }
        while (k < segment.size() && in[k] < 0x80)
            text[out++] = static_cast<char>(in[k++]);
        if (k == segment.size())
            break;
        if (encoding_ == Encoding::Detect)
            encoding_ =
                ReadSequence(segment.substr(k)).valid ? Encoding::Utf8 : Encoding::Windows1252;
        if (encoding_ == Encoding::Windows1252)
            continue;
        // A letter of Latin-1 followed by ASCII or another one is composed already, and none of
        // Latin-1 is composed with what stands before it: the common case of German text.
        const bool latin1 =
            (in[k] == 0xC2 || in[k] == 0xC3) && k + 1 < segment.size() &&
            (in[k + 1] & 0xC0) == 0x80 &&
            (k + 2 == segment.size() || in[k + 2] < 0x80 || in[k + 2] == 0xC2 || in[k + 2] == 0xC3);
        if (latin1) {
            text[out++] = static_cast<char>(
                UnicodeToWindows1252(char32_t((in[k] & 0x1Fu) << 6 | (in[k + 1] & 0x3Fu))));
            k += 2;
            continue;
        }
        const std::size_t end = Find<true>(segment, k);
        // The ASCII letter in front may take a combining mark of the run.
        const bool afterAscii = k > 0 && in[k - 1] < 0x80;
        converted_.clear();
        if (afterAscii)
            converted_.push_back(text[--out]);
        ConvertRun(segment.substr(k, end - k), converted_);
        k = end;
        if (text.size() < out + converted_.size() + segment.size() - k + kSlack)
            text.resize(out + converted_.size() + segment.size() - k + kSlack);
        std::memcpy(text.data() + out, converted_.data(), converted_.size());
        out += converted_.size();
    }
    text.resize(out);
}

void TextDecoder::ConvertRun(std::string_view run, Text& text) {
    // text holds at most the ASCII letter in front, which the run's marks may be composed with.
    valid_.assign(text);
    text.clear();
    for (std::size_t k = 0; k < run.size();) {
        const Sequence sequence = ReadSequence(run.substr(k));
        utf8proc_uint8_t bytes[4];
        const auto length =
            utf8proc_encode_char(static_cast<utf8proc_int32_t>(sequence.codePoint), bytes);
        valid_.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        k += sequence.length;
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

Text DecodeText(std::string_view bytes, Encoding encoding) {
    TextDecoder decoder(encoding);
    Text text;
    decoder.Decode(bytes, text);
    decoder.Finish(text);
    return text;
}

} // namespace cli
