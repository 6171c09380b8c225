#pragma once

#include "Windows1252.h"

#include <cstddef>
#include <string_view>

// Calls put(byte) with the Windows-1252 byte of each character of a UTF-8 text; false, and
// stopping there, at a character without a code or a sequence that is not UTF-8 of the Basic
// Multilingual Plane.
template <typename Put> constexpr bool Utf8ToWindows1252(std::string_view utf8, Put put) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t trailing = lead < 0x80                   ? 0
                                     : lead >= 0xC2 && lead < 0xE0 ? 1
                                     : lead >= 0xE0 && lead < 0xF0 ? 2
                                                                   : 3;
        if (trailing == 3 || i + trailing >= utf8.size())
            return false;
        char32_t c = trailing == 0 ? lead : trailing == 1 ? lead & 0x1Fu : lead & 0x0Fu;
        for (std::size_t k = 1; k <= trailing; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3Fu);
        }
        i += trailing;
        const unsigned char byte = UnicodeToWindows1252(c);
        if (byte == '?' && c != '?')
            return false;
        put(static_cast<char>(byte));
    }
    return true;
}

// Lets the sources keep their German texts in UTF-8 while the program works in Windows-1252:
// "Fünfer-Blöcke"_t is the Windows-1252 text, converted at compile time. A character without a
// Windows-1252 code does not compile.
template <std::size_t N> struct Windows1252Literal {
    char bytes[N]{};
    std::size_t size = 0;

    consteval Windows1252Literal(const char (&utf8)[N]) {
        if (!Utf8ToWindows1252(std::string_view(utf8, N - 1),
                               [this](char c) { bytes[size++] = c; }))
            throw "not a text of Windows-1252";
    }
};

namespace literals {
template <Windows1252Literal L> constexpr std::string_view operator""_t() {
    return {L.bytes, L.size};
}
} // namespace literals
