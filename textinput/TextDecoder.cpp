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

namespace textinput {

// Where a conversion stands: the bytes it reads and the text it writes, each with its position.
struct Cursor {
    std::string_view in;
    std::size_t k;
    Text& text;
    std::size_t out;

    unsigned char Byte(std::size_t n) const { return static_cast<unsigned char>(in[n]); }
    // Appends bytes unchanged; the text has room for them.
    void Put(std::string_view bytes) {
        std::memcpy(text.data() + out, bytes.data(), bytes.size());
        out += bytes.size();
        k += bytes.size();
    }
};

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The same, 64 bytes at a time, packed with one byte compress; written needs room for as many
// bytes as it reads.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi"))) void
ConvertLatin1BlocksAvx512(const unsigned char* in, std::size_t length, std::size_t& read,
                          char*& written) {
    std::size_t k = read;
    char* out = written;
    const __m512i c2 = _mm512_set1_epi8('\xC2');
    const __m512i c3 = _mm512_set1_epi8('\xC3');
    const __m512i topBits = _mm512_set1_epi8('\xC0');
    const __m512i continuation = _mm512_set1_epi8('\x80');
    const __m512i lastControl = _mm512_set1_epi8('\x9F');
    const __m512i c3Offset = _mm512_set1_epi8(0x40);
    constexpr std::uint64_t kLastBit = std::uint64_t{1} << 63;
    for (; k + 65 <= length; k += 64) {
        const __m512i bytes = _mm512_loadu_si512(in + k);
        const std::uint64_t high = _mm512_movepi8_mask(bytes);
        const std::uint64_t c2Leads = _mm512_cmpeq_epi8_mask(bytes, c2);
        const std::uint64_t c3Leads = _mm512_cmpeq_epi8_mask(bytes, c3);
        const std::uint64_t leads = c2Leads | c3Leads;
        const std::uint64_t seconds =
            _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, topBits), continuation);
        const std::uint64_t controls = _mm512_cmple_epu8_mask(bytes, lastControl);
        const unsigned next = in[k + 64];
        if ((leads | seconds) != high || (leads & kLastBit) || seconds != leads << 1 ||
            (seconds & controls & c2Leads << 1) ||
            ((seconds & kLastBit) && next >= 0x80 && next != 0xC2 && next != 0xC3))
            break;
        const __m512i after = _mm512_loadu_si512(in + k + 1);
        const __m512i value = _mm512_mask_add_epi8(after, c3Leads, after, c3Offset);
        const __m512i converted = _mm512_mask_blend_epi8(leads, bytes, value);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~seconds, converted));
        out += __builtin_popcountll(~seconds);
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

// How a file of unknown encoding reads, from its first sequence that is not ASCII.
Encoding EncodingOf(const Sequence& first) {
    return first.valid ? Encoding::Utf8 : Encoding::Windows1252;
}

void AppendCodePoint(char32_t c, std::string& utf8) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
    utf8.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Characters that are never composed with the one before them, so a text may be split in front
// of them: the letters of Latin-1, kana, CJK ideographs and Hangul syllables.
bool StartsAfresh(char32_t c) {
    return (c >= 0xA0 && c <= 0xFF) || (c >= 0x3041 && c <= 0x3096) ||
           (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// ASCII from at on, a block at a time, stored whole and the end moved on past its ASCII bytes;
// in a file known to be UTF-8 whole blocks of Latin-1 letters among it, where the processor can.
void CopyAscii(Cursor& at, [[maybe_unused]] bool latin1Blocks) {
    // Kept in locals: a store through char* could change them for all the compiler knows.
    const auto* in = reinterpret_cast<const unsigned char*>(at.in.data());
    const std::size_t size = at.in.size();
    std::size_t k = at.k;
    char* out = at.text.data() + at.out;
#ifdef KC_HAVE_AVX2_PATH
    if (latin1Blocks && CpuHasAvx512())
        ConvertLatin1BlocksAvx512(in, size, k, out);
    else if (latin1Blocks && CpuHasAvx2())
        ConvertLatin1Blocks(in, size, k, out);
#endif
    while (k + kBlock <= size) {
        std::memcpy(out, in + k, kBlock);
        const std::size_t ascii = AsciiPrefix(in + k);
        k += ascii;
        out += ascii;
        if (ascii < kBlock)
            break;
    }
    while (k < size && in[k] < 0x80)
        *out++ = static_cast<char>(in[k++]);
    at.k = k;
    at.out = static_cast<std::size_t>(out - at.text.data());
}

// A letter of Latin-1 followed by ASCII or another one is composed already, and none of Latin-1
// is composed with what stands before it: the common case of German text. False where at does
// not stand on one.
bool ConvertLatin1Letter(Cursor& at) {
    const std::size_t k = at.k;
    const auto byte = [&at](std::size_t n) { return at.Byte(n); };
    const bool latin1 =
        (byte(k) == 0xC2 || byte(k) == 0xC3) && k + 1 < at.in.size() &&
        (byte(k + 1) & 0xC0) == 0x80 &&
        (k + 2 == at.in.size() || byte(k + 2) < 0x80 || byte(k + 2) == 0xC2 || byte(k + 2) == 0xC3);
    if (!latin1)
        return false;
    at.text[at.out++] = static_cast<char>(
        UnicodeToWindows1252(char32_t((byte(k) & 0x1Fu) << 6 | (byte(k + 1) & 0x3Fu))));
    at.k += 2;
    return true;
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
    Cursor at{segment, 0, text, text.size()};
    // The result is never longer than the bytes, but for the rare composed run; the slack lets
    // the ASCII loop store whole blocks.
    text.resize(at.out + segment.size() + kSlack);
    while (at.k < segment.size()) {
        if (encoding_ != Encoding::Windows1252) {
            // ASCII, and in a UTF-8 file whole blocks of Latin-1 letters among it.
            CopyAscii(at, encoding_ == Encoding::Utf8);
            if (at.k == segment.size())
                break;
            // The first character outside ASCII decides how a file of unknown encoding reads.
            Decide(segment.substr(at.k));
        }
        if (encoding_ == Encoding::Windows1252) {
            // Windows-1252 bytes are the program's text already.
            at.Put(segment.substr(at.k));
            break;
        }
        // A Latin-1 letter needs no composing; any other run is composed with its marks.
        if (!ConvertLatin1Letter(at))
            ComposeRun(at);
    }
    text.resize(at.out);
}

void TextDecoder::Decide(std::string_view fromNonAscii) {
    if (encoding_ == Encoding::Detect)
        encoding_ = EncodingOf(ReadSequence(fromNonAscii));
}

void TextDecoder::ComposeRun(Cursor& at) {
    const std::size_t end = Find<true>(at.in, at.k);
    // The ASCII letter in front may take a combining mark of the run.
    converted_.clear();
    if (at.k > 0 && at.Byte(at.k - 1) < 0x80)
        converted_.push_back(at.text[--at.out]);
    ConvertRun(at.in.substr(at.k, end - at.k), converted_);
    at.k = end;
    const std::size_t room = at.out + converted_.size() + at.in.size() - at.k + kSlack;
    if (at.text.size() < room)
        at.text.resize(room);
    std::memcpy(at.text.data() + at.out, converted_.data(), converted_.size());
    at.out += converted_.size();
}

void TextDecoder::ConvertRun(std::string_view run, Text& text) {
    // text holds at most the ASCII letter in front, which the run's marks may be composed with.
    valid_.assign(text);
    text.clear();
    for (std::size_t k = 0; k < run.size();) {
        const Sequence sequence = ReadSequence(run.substr(k));
        AppendCodePoint(sequence.codePoint, valid_);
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
    Decide(std::string_view(tail_).substr(Find<false>(tail_, 0)));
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

void Utf8Decoder::Convert(std::string_view bytes, bool last, std::string& utf8) {
    std::string joined;
    if (!held_.empty()) {
        joined = std::move(held_);
        held_.clear();
        joined.append(bytes);
        bytes = joined;
    }
    if (!started_) {
        if (!last && bytes.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(bytes)) {
            held_.assign(bytes);
            return;
        }
        started_ = true;
        if (encoding_ != Encoding::Windows1252 && bytes.starts_with(kByteOrderMark))
            bytes.remove_prefix(kByteOrderMark.size());
    }
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t ascii = Find<false>(bytes, k);
        utf8.append(bytes.substr(k, ascii - k));
        k = ascii;
        if (k == bytes.size())
            break;
        if (encoding_ == Encoding::Windows1252) {
            AppendCodePoint(Windows1252ToUnicode(static_cast<unsigned char>(bytes[k++])), utf8);
            continue;
        }
        const Sequence sequence = ReadSequence(bytes.substr(k));
        if (!sequence.complete && !last) {
            held_.assign(bytes.substr(k));
            return;
        }
        if (encoding_ == Encoding::Detect) {
            encoding_ = EncodingOf(sequence);
            if (encoding_ == Encoding::Windows1252)
                continue;
        }
        if (sequence.valid)
            utf8.append(bytes.substr(k, sequence.length));
        else
            AppendCodePoint(kReplacement, utf8);
        k += sequence.length;
    }
}

Text DecodeText(std::string_view bytes, Encoding encoding) {
    TextDecoder decoder(encoding);
    Text text;
    decoder.Decode(bytes, text);
    decoder.Finish(text);
    return text;
}

} // namespace textinput
