#pragma once

#include <cstddef>
#include <string_view>

namespace forms {

// Lets the sources keep their German texts in UTF-8 while the program works in Windows-1252:
// "Fünfer-Blöcke"_t is the Windows-1252 text, converted at compile time. Only characters up to
// U+00FF are accepted, where Windows-1252 and Latin-1 agree.
template <std::size_t N> struct Latin1Literal {
    char bytes[N]{};
    std::size_t size = 0;

    consteval Latin1Literal(const char (&utf8)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            if (lead < 0x80) {
                bytes[size++] = char(lead);
            } else if (lead == 0xC2 || lead == 0xC3) {
                const auto trail = static_cast<unsigned char>(utf8[++i]);
                bytes[size++] = char(((lead & 0x1F) << 6) | (trail & 0x3F));
            } else {
                throw "only characters up to U+00FF have the same code in Windows-1252";
            }
        }
    }
};

namespace literals {
template <Latin1Literal L> constexpr std::string_view operator""_t() {
    return {L.bytes, L.size};
}
} // namespace literals

} // namespace forms
