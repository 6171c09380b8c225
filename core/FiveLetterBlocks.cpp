#include "FiveLetterBlocks.h"

#include <cstring>

namespace {
constexpr std::size_t kGroup = 5;
}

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
