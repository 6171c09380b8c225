/*
 * Copies 64-byte lines with streaming stores, one AVX-512 store a line where the processor has it,
 * otherwise four SSE2 stores, or a plain memcpy in a build without SSE2. Streaming stores are
 * weakly ordered, so a caller sends all its lines first and then fences once.
 */
#include "StreamedOutput.h"

#include "CpuFeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

#ifdef KC_HAVE_AVX2_PATH
// One store a line: the line goes out whole, where four stores of 16 bytes wait to be combined.
__attribute__((target("avx512f"))) void StreamWholeLines(const char* from, std::size_t lines,
                                                         char* to) {
    for (std::size_t k = 0; k < lines; ++k)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to) + k,
                            _mm512_load_si512(reinterpret_cast<const __m512i*>(from) + k));
}
#endif

} // namespace

void StreamLines(const char* from, std::size_t lines, char* to) {
#ifdef KC_HAVE_AVX2_PATH
    if (CpuHasAvx512()) {
        StreamWholeLines(from, lines, to);
        return;
    }
#endif
#if defined(__SSE2__)
    // Four 16-byte stores fill a line, so 3 lines take k from 0 to 11.
    for (std::size_t k = 0; k < 4 * lines; ++k)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to) + k,
                         _mm_load_si128(reinterpret_cast<const __m128i*>(from) + k));
#else
    std::memcpy(to, from, 64 * lines);
#endif
}

void FenceStreamedLines() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}
