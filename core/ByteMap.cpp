#include "ByteMap.h"

#include "CpuFeatures.h"

#ifdef KC_HAVE_AVX2_PATH
#include <immintrin.h>
#endif

namespace {

constexpr ByteMap MakeIdentity() {
    ByteMap map{};
    for (std::size_t c = 0; c < map.size(); ++c)
        map[c] = static_cast<unsigned char>(c);
    return map;
}

constexpr ByteMap kIdentity = MakeIdentity();

void ApplyByteMapScalar(const ByteMap& map, const char* in, char* out, std::size_t length) {
    for (std::size_t k = 0; k < length; ++k)
        out[k] = static_cast<char>(map[static_cast<unsigned char>(in[k])]);
}

#ifdef KC_HAVE_AVX2_PATH

// A byte's high half picks one of 16 rows of the map, its low half the entry in that row. A
// key only touches a few rows (the capitals lie in rows 4 and 5), so each vector needs one
// lookup per row that differs from the identity, and the rows that do not cost nothing.
__attribute__((target("avx2"))) void ApplyByteMapAvx2(const ByteMap& map, const char* in, char* out,
                                                      std::size_t length) {
    __m256i rows[16];
    __m256i rowIndices[16];
    int changedRows = 0;
    for (int row = 0; row < 16; ++row) {
        const __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&map[row * 16]));
        const __m128i identity =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kIdentity[row * 16]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(entries, identity)) == 0xFFFF)
            continue;
        rows[changedRows] = _mm256_broadcastsi128_si256(entries);
        rowIndices[changedRows] = _mm256_set1_epi8(static_cast<char>(row));
        ++changedRows;
    }

    const __m256i lowMask = _mm256_set1_epi8(0x0F);
    std::size_t k = 0;
    for (; k + 32 <= length; k += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        const __m256i low = _mm256_and_si256(bytes, lowMask);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowMask);
        __m256i result = bytes;
        for (int r = 0; r < changedRows; ++r) {
            const __m256i inRow = _mm256_cmpeq_epi8(high, rowIndices[r]);
            const __m256i mapped = _mm256_shuffle_epi8(rows[r], low);
            result = _mm256_blendv_epi8(result, mapped, inRow);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), result);
    }
    ApplyByteMapScalar(map, in + k, out + k, length - k);
}

#endif

} // namespace

ByteMap IdentityByteMap() {
    return kIdentity;
}

void ApplyByteMap(const ByteMap& map, const char* in, char* out, std::size_t length) {
#ifdef KC_HAVE_AVX2_PATH
    if (length >= 64 && CpuHasAvx2()) {
        ApplyByteMapAvx2(map, in, out, length);
        return;
    }
#endif
    ApplyByteMapScalar(map, in, out, length);
}
