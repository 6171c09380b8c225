#include "TextCleaning.h"

#include "ByteCompaction.h"
#include "CpuFeatures.h"
#include "StreamedOutput.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef KC_HAVE_AVX2_PATH
#include <immintrin.h>
#endif

namespace {

// What one input character becomes: up to seven characters, their number in the last byte.
// Eight bytes so that a whole entry is stored at once, whatever its length.
using Replacement = std::array<char, 8>;
constexpr std::size_t kLengthByte = 7;
constexpr std::size_t kLongestWord = 6; // "SIEBEN"

constexpr std::array<Replacement, 256> MakeReplacements() {
    std::array<Replacement, 256> table{};
    auto set = [&table](unsigned char c, std::string_view word) {
        for (std::size_t k = 0; k < word.size(); ++k)
            table[c][k] = word[k];
        table[c][kLengthByte] = static_cast<char>(word.size());
    };
    for (char c = 'A'; c <= 'Z'; ++c) {
        const char capital[] = {c};
        set(static_cast<unsigned char>(c), {capital, 1});
        set(static_cast<unsigned char>(c + ('a' - 'A')), {capital, 1});
    }
    constexpr std::string_view digits[] = {"NULL",  "EINS",  "ZWEI",   "DREI", "VIER",
                                           "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
    for (int d = 0; d < 10; ++d)
        set(static_cast<unsigned char>('0' + d), digits[d]);
    set(196, "AE"); // Ä
    set(228, "AE"); // ä
    set(214, "OE"); // Ö
    set(246, "OE"); // ö
    set(220, "UE"); // Ü
    set(252, "UE"); // ü
    set(223, "SZ"); // ß
    return table;
}

constexpr std::array<Replacement, 256> kReplacements = MakeReplacements();

// Texts are cleaned in chunks through buffers that stay in the first-level cache and hold the
// longest possible outcome, so the loops can store whole entries without checking room.
constexpr std::size_t kChunk = 2048;
constexpr std::size_t kOverhang = 64;

// Cleans length bytes into out, which has room for kLongestWord * length + 8; returns the end.
char* CleanBytes(const unsigned char* in, std::size_t length, char* out) {
    for (std::size_t k = 0; k < length; ++k) {
        const Replacement& entry = kReplacements[in[k]];
        std::memcpy(out, entry.data(), sizeof(Replacement));
        out += entry[kLengthByte];
    }
    return out;
}

#ifdef KC_HAVE_AVX2_PATH

// Letters raised, umlauts and ß expanded, digits and the other bytes from 128 on kept as they
// are for the second pass, everything else dropped. Each byte gets two slots, its first
// character and the second of an umlaut's word, and the slots used are packed together. Out has
// room for 2 * length + 8; anyDeferred tells whether the second pass has anything to do.
__attribute__((target("avx2"))) char* RaiseLettersAndExpandUmlauts(const unsigned char* in,
                                                                   std::size_t length, char* out,
                                                                   bool& anyDeferred) {
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    const __m256i letterA = _mm256_set1_epi8('a');
    const __m256i digitZero = _mm256_set1_epi8('0');
    const __m256i lastLetter = _mm256_set1_epi8(25);
    const __m256i lastDigit = _mm256_set1_epi8(9);
    const __m256i zero = _mm256_setzero_si256();
    unsigned deferredBits = 0;
    std::size_t k = 0;
    for (; k + 32 <= length; k += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        // Unsigned x <= limit as min(x, limit) == x; or-ing the case bit folds A-Z onto a-z.
        const __m256i fromA = _mm256_sub_epi8(_mm256_or_si256(bytes, caseBit), letterA);
        const __m256i letter = _mm256_cmpeq_epi8(_mm256_min_epu8(fromA, lastLetter), fromA);
        const __m256i fromZero = _mm256_sub_epi8(bytes, digitZero);
        const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, lastDigit), fromZero);
        // Clearing the case bit folds the small umlauts onto the capitals.
        const __m256i folded = _mm256_andnot_si256(caseBit, bytes);
        const __m256i ae = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\xC4'));
        const __m256i oe = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\xD6'));
        const __m256i ue = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\xDC'));
        const __m256i sz = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\xDF'));
        const __m256i twoLetters =
            _mm256_or_si256(_mm256_or_si256(ae, oe), _mm256_or_si256(ue, sz));
        const __m256i high = _mm256_cmpgt_epi8(zero, bytes);
        const __m256i deferred = _mm256_or_si256(digit, _mm256_andnot_si256(twoLetters, high));
        deferredBits |= static_cast<unsigned>(_mm256_movemask_epi8(deferred));

        __m256i first = _mm256_andnot_si256(_mm256_and_si256(letter, caseBit), bytes);
        first = _mm256_blendv_epi8(first, _mm256_set1_epi8('A'), ae);
        first = _mm256_blendv_epi8(first, _mm256_set1_epi8('O'), oe);
        first = _mm256_blendv_epi8(first, _mm256_set1_epi8('U'), ue);
        first = _mm256_blendv_epi8(first, _mm256_set1_epi8('S'), sz);
        const __m256i second = _mm256_blendv_epi8(_mm256_set1_epi8('E'), _mm256_set1_epi8('Z'), sz);
        const __m256i keepFirst = _mm256_or_si256(letter, _mm256_or_si256(digit, high));

        // Unpacking works within each half of 16 bytes: low slots cover bytes 0-7 and 16-23,
        // high slots bytes 8-15 and 24-31.
        const __m256i lowSlots = _mm256_unpacklo_epi8(first, second);
        const __m256i highSlots = _mm256_unpackhi_epi8(first, second);
        const auto keepLow = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_unpacklo_epi8(keepFirst, twoLetters)));
        const auto keepHigh = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_unpackhi_epi8(keepFirst, twoLetters)));
        const __m128i slots0 = _mm256_castsi256_si128(lowSlots);
        const __m128i slots1 = _mm256_castsi256_si128(highSlots);
        const __m128i slots2 = _mm256_extracti128_si256(lowSlots, 1);
        const __m128i slots3 = _mm256_extracti128_si256(highSlots, 1);
        out = compaction::KeepEight(slots0, keepLow & 0xFF, 0, out);
        out = compaction::KeepEight(slots0, (keepLow >> 8) & 0xFF, 8, out);
        out = compaction::KeepEight(slots1, keepHigh & 0xFF, 0, out);
        out = compaction::KeepEight(slots1, (keepHigh >> 8) & 0xFF, 8, out);
        out = compaction::KeepEight(slots2, (keepLow >> 16) & 0xFF, 0, out);
        out = compaction::KeepEight(slots2, keepLow >> 24, 8, out);
        out = compaction::KeepEight(slots3, (keepHigh >> 16) & 0xFF, 0, out);
        out = compaction::KeepEight(slots3, keepHigh >> 24, 8, out);
    }
    for (; k < length; ++k) {
        const unsigned char c = in[k];
        const Replacement& entry = kReplacements[c];
        if (c >= 128 && entry[kLengthByte] == 2) {
            *out++ = entry[0];
            *out++ = entry[1];
        } else if (c >= 128 || (c >= '0' && c <= '9')) {
            *out++ = static_cast<char>(c);
            deferredBits = 1;
        } else if (entry[kLengthByte] != 0) {
            *out++ = entry[0];
        }
    }
    anyDeferred = deferredBits != 0;
    return out;
}

// Digits spelled out and the other bytes from 128 on dropped, the capitals between them copied
// sixteen at a time. Out has room for the cleaned text plus 16.
__attribute__((target("avx2"))) char* SpellOutDigits(const char* in, std::size_t length,
                                                     char* out) {
    const __m128i digitZero = _mm_set1_epi8('0');
    const __m128i lastDigit = _mm_set1_epi8(9);
    std::size_t k = 0;
    while (k + 16 <= length) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i fromZero = _mm_sub_epi8(bytes, digitZero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, lastDigit), fromZero);
        const auto deferred = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, bytes)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        if (deferred == 0) {
            k += 16;
            out += 16;
            continue;
        }
        const auto run = static_cast<std::size_t>(__builtin_ctz(deferred));
        k += run;
        out += run;
        const Replacement& entry = kReplacements[static_cast<unsigned char>(in[k])];
        std::memcpy(out, entry.data(), sizeof(Replacement));
        out += entry[kLengthByte];
        ++k;
    }
    return CleanBytes(reinterpret_cast<const unsigned char*>(in + k), length - k, out);
}

// AVX-512 with byte permutes (VBMI) and byte compress (VBMI2).
#define KC_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2")))

// For each half of 32 bytes, where the permute finds each slot: byte j's first character at 2j,
// the second of its word (from the second vector, indices from 64 on) at 2j + 1.
constexpr std::array<std::array<unsigned char, 64>, 2> MakePairing() {
    std::array<std::array<unsigned char, 64>, 2> pairing{};
    for (unsigned half = 0; half < 2; ++half)
        for (unsigned j = 0; j < 32; ++j) {
            pairing[half][2 * j] = static_cast<unsigned char>(32 * half + j);
            pairing[half][2 * j + 1] = static_cast<unsigned char>(64 + 32 * half + j);
        }
    return pairing;
}

alignas(64) constexpr std::array<std::array<unsigned char, 64>, 2> kPairing = MakePairing();

// For the bytes from 128 on, by their low seven bits: the first letter of an umlaut's or ß's
// word, zero for every other byte.
constexpr std::array<char, 128> MakePairFirst() {
    std::array<char, 128> first{};
    for (unsigned byte = 128; byte < 256; ++byte)
        if (kReplacements[byte][kLengthByte] == 2)
            first[byte - 128] = kReplacements[byte][0];
    return first;
}

alignas(64) constexpr std::array<char, 128> kPairFirst = MakePairFirst();

constexpr std::array<unsigned char, 64> MakeIota() {
    std::array<unsigned char, 64> iota{};
    for (unsigned k = 0; k < iota.size(); ++k)
        iota[k] = static_cast<unsigned char>(k);
    return iota;
}

alignas(64) constexpr std::array<unsigned char, 64> kIota = MakeIota();

// Stores the slots marked in keep packed together, 64 bytes whole.
KC_TARGET_AVX512 inline char* KeepSlots(__m512i slots, std::uint64_t keep, char* out) {
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep, slots));
    return out + __builtin_popcountll(keep);
}

// The same with the word of a digit in place of each slot marked in digits, which holds the digit
// of digitsOf[slot / 2]: after each word the packed slots are stored again, moved on past the
// digit.
KC_TARGET_AVX512 char* KeepSlotsAndSpellDigits(__m512i slots, std::uint64_t keep,
                                               std::uint64_t digits, const unsigned char* digitsOf,
                                               char* out) {
    const __m512i packed = _mm512_maskz_compress_epi8(keep, slots);
    _mm512_storeu_si512(out, packed);
    unsigned done = 0;
    for (; digits != 0; digits &= digits - 1) {
        const auto slot = static_cast<unsigned>(__builtin_ctzll(digits));
        const auto at = static_cast<unsigned>(__builtin_popcountll(_bzhi_u64(keep, slot)));
        out += at - done;
        const Replacement& word = kReplacements[digitsOf[slot / 2]];
        std::memcpy(out, word.data(), sizeof(Replacement));
        out += word[kLengthByte];
        done = at + 1;
        const __m512i from = _mm512_add_epi8(_mm512_load_si512(kIota.data()),
                                             _mm512_set1_epi8(static_cast<char>(done)));
        _mm512_storeu_si512(out, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, from, packed));
    }
    return out + __builtin_popcountll(keep) - done;
}

// The whole cleaning, 64 bytes at a time: each byte gets two slots, its first character and the
// second of an umlaut's word, for each half of 32 bytes, and each half is packed with one byte
// compress. The same for every block, with or without umlauts: which blocks hold one is too
// random a branch to predict on text that is not read twice. In a block with digits each word
// goes in where its digit was. Out has room for kLongestWord * length + 64.
KC_TARGET_AVX512 char* CleanBytesAvx512(const unsigned char* in, std::size_t length, char* out) {
    const __m512i caseBit = _mm512_set1_epi8(0x20);
    const __m512i letterA = _mm512_set1_epi8('a');
    const __m512i digitZero = _mm512_set1_epi8('0');
    const __m512i lastLetter = _mm512_set1_epi8(25);
    const __m512i lastDigit = _mm512_set1_epi8(9);
    const __m512i lowPairs = _mm512_load_si512(kPairing[0].data());
    const __m512i highPairs = _mm512_load_si512(kPairing[1].data());
    const __m512i pairFirstLow = _mm512_load_si512(kPairFirst.data());
    const __m512i pairFirstHigh = _mm512_load_si512(kPairFirst.data() + 64);
    constexpr std::uint64_t kFirstSlots = 0x5555555555555555u;
    constexpr std::uint64_t kSecondSlots = ~kFirstSlots;

    for (std::size_t k = 0; k < length; k += 64) {
        // The zero bytes past the end are dropped like any other byte that is no letter.
        const std::size_t rest = length - k;
        const __mmask64 valid = rest >= 64 ? ~__mmask64{0} : (__mmask64{1} << rest) - 1;
        const __m512i bytes = _mm512_maskz_loadu_epi8(valid, in + k);
        _mm_prefetch(reinterpret_cast<const char*>(in + k + 1024), _MM_HINT_T0);
        // Or-ing the case bit folds A-Z onto a-z; clearing it folds the small umlauts onto the
        // capitals and raises the letters.
        const __mmask64 letters = _mm512_cmple_epu8_mask(
            _mm512_sub_epi8(_mm512_or_si512(bytes, caseBit), letterA), lastLetter);
        const __mmask64 digits =
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, digitZero), lastDigit);
        const __m512i folded = _mm512_and_si512(bytes, _mm512_set1_epi8(~0x20));
        // The bytes from 128 on look up the first letter of their word, none for most.
        const __mmask64 high = _mm512_movepi8_mask(bytes);
        const __m512i pairFirst =
            _mm512_maskz_permutex2var_epi8(high, pairFirstLow, bytes, pairFirstHigh);
        const __mmask64 pairs = _mm512_test_epi8_mask(pairFirst, pairFirst);
        const __m512i first = _mm512_mask_mov_epi8(folded, high, pairFirst);
        const __m512i second = _mm512_mask_mov_epi8(
            _mm512_set1_epi8('E'), _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\xDF')),
            _mm512_set1_epi8('Z'));
        // A digit keeps its first slot, which its word replaces.
        const std::uint64_t keepFirst = letters | pairs | digits;
        const __m512i lowSlots = _mm512_permutex2var_epi8(first, lowPairs, second);
        const __m512i highSlots = _mm512_permutex2var_epi8(first, highPairs, second);
        const std::uint64_t keepLow =
            _pdep_u64(keepFirst, kFirstSlots) | _pdep_u64(pairs, kSecondSlots);
        const std::uint64_t keepHigh =
            _pdep_u64(keepFirst >> 32, kFirstSlots) | _pdep_u64(pairs >> 32, kSecondSlots);
        if (digits == 0) {
            out = KeepSlots(lowSlots, keepLow, out);
            out = KeepSlots(highSlots, keepHigh, out);
            continue;
        }
        out =
            KeepSlotsAndSpellDigits(lowSlots, keepLow, _pdep_u64(digits, kFirstSlots), in + k, out);
        out = KeepSlotsAndSpellDigits(highSlots, keepHigh, _pdep_u64(digits >> 32, kFirstSlots),
                                      in + k + 32, out);
    }
    return out;
}

#endif

constexpr std::size_t kCleanedRoom = kChunk * kLongestWord + kOverhang;

const unsigned char* Bytes(std::string_view text, std::size_t start) {
    return reinterpret_cast<const unsigned char*>(text.data() + start);
}

// Cleans length bytes, at most kChunk, into out, which has room for kCleanedRoom.
char* CleanChunk(const unsigned char* in, std::size_t length, char* out) {
#ifdef KC_HAVE_AVX2_PATH
    if (CpuHasAvx512())
        return CleanBytesAvx512(in, length, out);
    if (CpuHasAvx2()) {
        // Digits are rare in prose and the other bytes from 128 on rarer still, so they are
        // left to a second pass that copies long runs of capitals between them.
        char firstPass[2 * kChunk + kOverhang];
        bool anyDeferred = false;
        const char* firstEnd = RaiseLettersAndExpandUmlauts(in, length, firstPass, anyDeferred);
        const auto firstLength = static_cast<std::size_t>(firstEnd - firstPass);
        if (anyDeferred)
            return SpellOutDigits(firstPass, firstLength, out);
        std::memcpy(out, firstPass, firstLength);
        return out + firstLength;
    }
#endif
    return CleanBytes(in, length, out);
}

// A long text's result is written past the caches, over the storage of an earlier result where
// there is one; the result grows only where this text needs more, for the rest of the text at
// once, since German prose shrinks a little.
void CleanLongText(std::string_view text, Text& result) {
    std::size_t written = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t rest = text.size() - start;
        if (result.size() - written < kLongestWord * std::min(kChunk, rest))
            result.resize(written + std::max(kLongestWord * kChunk, rest));
        const std::size_t room = result.size() - written;
        StreamedOutput<kCleanedRoom> out(result.data() + written);
        for (; start < text.size(); start += kChunk) {
            const std::size_t length = std::min(kChunk, text.size() - start);
            if (out.Length() + kLongestWord * length > room)
                break;
            char* free = out.Free();
            out.Take(static_cast<std::size_t>(CleanChunk(Bytes(text, start), length, free) - free));
        }
        written += out.Finish();
    }
    result.resize(written);
}

} // namespace

Text CleanInputText(std::string_view text) {
    Text result;
    CleanInputText(text, result);
    return result;
}

void CleanInputText(std::string_view text, Text& result) {
    if (text.size() >= kCleaningStreamsFrom) {
        CleanLongText(text, result);
        return;
    }
    char cleaned[kCleanedRoom];
    result.clear();
    result.reserve(text.size()); // German prose shrinks a little: spaces go, few words grow
    for (std::size_t start = 0; start < text.size(); start += kChunk) {
        const std::size_t length = std::min(kChunk, text.size() - start);
        const char* end = CleanChunk(Bytes(text, start), length, cleaned);
        result.append(cleaned, static_cast<std::size_t>(end - cleaned));
    }
}
