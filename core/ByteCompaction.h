#pragma once

#include "CpuFeatures.h"

#ifdef KC_HAVE_AVX2_PATH

#include <array>
#include <immintrin.h>

// Vector loops that drop some bytes of a block pack the rest together eight at a time.
namespace compaction {

// For each set of eight bytes to keep, the shuffle that moves them to the front, and their
// number.
struct Compaction {
    std::array<std::array<char, 8>, 256> shuffle{};
    std::array<unsigned char, 256> count{};
};

constexpr Compaction MakeCompaction() {
    Compaction compaction;
    for (unsigned keep = 0; keep < 256; ++keep) {
        unsigned kept = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (keep & (1u << bit))
                compaction.shuffle[keep][kept++] = static_cast<char>(bit);
        for (unsigned rest = kept; rest < 8; ++rest)
            compaction.shuffle[keep][rest] = static_cast<char>(0x80);
        compaction.count[keep] = static_cast<unsigned char>(kept);
    }
    return compaction;
}

inline constexpr Compaction kCompaction = MakeCompaction();

// Moves the bytes of lane[from..from+7] marked in kept to out, in order; returns the new end.
__attribute__((target("avx2"))) inline char* KeepEight(__m128i lane, unsigned kept, char from,
                                                       char* out) {
    const __m128i shuffle = _mm_add_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompaction.shuffle[kept].data())),
        _mm_set1_epi8(from));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lane, shuffle));
    return out + kCompaction.count[kept];
}

} // namespace compaction

#endif
