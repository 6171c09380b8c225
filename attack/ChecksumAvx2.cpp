#include "ChecksumAvx2.h"

// Nothing here but the checksum: every function of this file is compiled for AVX2, and those of
// xxHash's header stay within it.
#define XXH_INLINE_ALL
#include <xxhash.h>

std::uint64_t ChecksumAvx2(const void* data, std::size_t size) {
    return XXH3_64bits(data, size);
}
