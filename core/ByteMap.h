#pragma once

#include <array>
#include <cstddef>

// A table that gives every byte 0..255 the byte it becomes.
using ByteMap = std::array<unsigned char, 256>;

// The map that leaves every byte as it is.
ByteMap IdentityByteMap();

// out[k] := map[in[k]] for k < length. in and out may be the same buffer.
void ApplyByteMap(const ByteMap& map, const char* in, char* out, std::size_t length);
