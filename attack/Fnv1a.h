#pragma once

#include <cstdint>
#include <string_view>

// The 64-bit FNV-1a hash of the bytes: the model file's checksum, and a split of documents that
// depends on their text alone.
constexpr std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}
