#pragma once

#include <cstddef>
#include <cstdint>

// XXH3's 64 bits of the bytes, compiled for AVX2, to be called only where the processor has it:
// twice as fast as with SSE2, which every x86-64 processor has, and the same bits.
std::uint64_t ChecksumAvx2(const void* data, std::size_t size);
