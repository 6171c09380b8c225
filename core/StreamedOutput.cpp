#include "StreamedOutput.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void StreamLines(const char* from, std::size_t lines, char* to) {
#if defined(__SSE2__)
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
