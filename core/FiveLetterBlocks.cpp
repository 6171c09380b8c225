#include "FiveLetterBlocks.h"

#include "CpuFeatures.h"

#include <algorithm>
#include <cstring>

#ifdef KC_HAVE_AVX2_PATH
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t kGroup = 5;

#ifdef KC_HAVE_AVX2_PATH

// Two groups and their spaces, twelve bytes, from ten bytes of text, twice per round; the
// sixteen-byte stores overhang by four, which the next store or the rest of the result covers.
// While sixteen remain to be read, more text follows the second space and the result reaches
// past the overhang. Returns how many bytes of text were done.
__attribute__((target("avx2"))) std::size_t GroupTensAvx2(const char* in, std::size_t length,
                                                          char* out) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9, -1, 10, 11, 12, 13);
    const __m128i spaces = _mm_setr_epi8(0, 0, 0, 0, 0, ' ', 0, 0, 0, 0, 0, ' ', 0, 0, 0, 0);
    std::size_t read = 0;
    for (; read + 26 <= length; read += 20, out += 24) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + read));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + read + 10));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_shuffle_epi8(first, spread), spaces));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12),
                         _mm_or_si128(_mm_shuffle_epi8(second, spread), spaces));
    }
    return read;
}

#endif

} // namespace

Text FiveLetterBlocks(std::string_view text) {
    Text result;
    FiveLetterBlocks(text, result);
    return result;
}

void FiveLetterBlocks(std::string_view text, Text& result) {
    const std::size_t length = text.size();
    if (length == 0) {
        result.clear();
        return;
    }
    result.resize(length + (length - 1) / kGroup);
    const char* in = text.data();
    char* out = result.data();
    std::size_t read = 0;
#ifdef KC_HAVE_AVX2_PATH
    if (CpuHasAvx2()) {
        read = GroupTensAvx2(in, length, out);
        out += read / kGroup * (kGroup + 1);
    }
#endif
    // Eight bytes copied at once, of which the space then overwrites the sixth: while eight
    // remain to be read, at least one more group follows, so the store stays inside the result.
    for (; read + 8 <= length; read += kGroup, out += kGroup + 1) {
        std::memcpy(out, in + read, 8);
        out[kGroup] = ' ';
    }
    for (; length - read > kGroup; read += kGroup, out += kGroup + 1) {
        std::memcpy(out, in + read, kGroup);
        out[kGroup] = ' ';
    }
    std::memcpy(out, in + read, length - read);
}

void FiveLetterGroups::Append(std::string_view text, Text& result) {
    result.reserve(result.size() + text.size() + text.size() / kGroup + 1);
    std::size_t read = 0;
    while (read < text.size()) {
        const std::size_t inGroup = count_ % kGroup;
        if (inGroup == 0 && count_ > 0) {
            const bool lineEnds = groupsPerLine_ > 0 && (count_ / kGroup) % groupsPerLine_ == 0;
            result.push_back(lineEnds ? '\n' : ' ');
        }
        const std::size_t take = std::min(kGroup - inGroup, text.size() - read);
        result.append(text.data() + read, take);
        read += take;
        count_ += take;
    }
}
