#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The program's texts are Windows-1252 bytes. Bytes that Windows-1252 leaves undefined stand for
// the C1 controls of the same value, so every byte has a character and back. Inline, for the
// loops that convert whole texts, and constexpr, for literals converted at compile time.

namespace windows1252 {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline constexpr char32_t kCapitalSharpS = 0x1E9E;
inline constexpr unsigned char kSharpS = 0xDF;

} // namespace windows1252

constexpr char32_t Windows1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? windows1252::kHighControls[byte - 0x80] : char32_t(byte);
}

// The byte of a character; one without a Windows-1252 code becomes "?". Capital sharp s (U+1E9E)
// becomes ß, which has no capital of its own in Windows-1252.
constexpr unsigned char UnicodeToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    if (c == windows1252::kCapitalSharpS)
        return windows1252::kSharpS;
    for (std::size_t k = 0; k < windows1252::kHighControls.size(); ++k)
        if (windows1252::kHighControls[k] == c)
            return static_cast<unsigned char>(0x80 + k);
    return '?';
}
