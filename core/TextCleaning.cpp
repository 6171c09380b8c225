#include "TextCleaning.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// What one input character becomes: up to seven characters, their number in the last byte.
// Eight bytes so that a whole entry is stored at once, whatever its length.
using Replacement = std::array<char, 8>;
constexpr std::size_t kLengthByte = 7;
constexpr std::size_t kLongestWord = 6; // "SIEBEN"

constexpr std::array<Replacement, 256> MakeReplacements() {
    std::array<Replacement, 256> table{};
    auto set = [&table](unsigned char c, std::string_view word) {
        for (std::size_t k = 0; k < word.size(); ++k)
            table[c][k] = word[k];
        table[c][kLengthByte] = static_cast<char>(word.size());
    };
    for (char c = 'A'; c <= 'Z'; ++c) {
        const char capital[] = {c};
        set(static_cast<unsigned char>(c), {capital, 1});
        set(static_cast<unsigned char>(c + ('a' - 'A')), {capital, 1});
    }
    constexpr std::string_view digits[] = {"NULL",  "EINS",  "ZWEI",   "DREI", "VIER",
                                           "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
    for (int d = 0; d < 10; ++d)
        set(static_cast<unsigned char>('0' + d), digits[d]);
    set(196, "AE"); // Ä
    set(228, "AE"); // ä
    set(214, "OE"); // Ö
    set(246, "OE"); // ö
    set(220, "UE"); // Ü
    set(252, "UE"); // ü
    set(223, "SZ"); // ß
    return table;
}

constexpr std::array<Replacement, 256> kReplacements = MakeReplacements();

} // namespace

Text CleanInputText(std::string_view text) {
    Text result;
    CleanInputText(text, result);
    return result;
}

void CleanInputText(std::string_view text, Text& result) {
    // Cleaned in chunks through a buffer that holds the longest possible outcome, so the loop
    // can store whole entries without checking room; the buffer stays in the first-level cache.
    constexpr std::size_t kChunk = 4096;
    char buffer[kChunk * kLongestWord + sizeof(Replacement)];

    result.clear();
    result.reserve(text.size()); // German prose shrinks a little: spaces go, few words grow
    for (std::size_t start = 0; start < text.size(); start += kChunk) {
        const std::size_t length = std::min(kChunk, text.size() - start);
        const auto* in = reinterpret_cast<const unsigned char*>(text.data() + start);
        char* out = buffer;
        for (std::size_t k = 0; k < length; ++k) {
            const Replacement& entry = kReplacements[in[k]];
            std::memcpy(out, entry.data(), sizeof(Replacement));
            out += entry[kLengthByte];
        }
        result.append(buffer, static_cast<std::size_t>(out - buffer));
    }
}
