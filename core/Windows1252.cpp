/*
 * Converts between Windows-1252 bytes and code points: ranges where both agree are cast, and 0x80
 * to 0x9F go through a table, indexed one way and searched the other.
 */
#include "Windows1252.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kCapitalSharpS = 0x1E9E;
constexpr unsigned char kSharpS = 0xDF;

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte);
}

unsigned char UnicodeToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    if (c == kCapitalSharpS)
        return kSharpS;
    // The index gives the byte: 0x20AC at 0 becomes 0x80, 0x0178 at 31 becomes 0x9F. Code point
    // 0x81 is found at 1 and keeps its value.
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == c)
            return static_cast<unsigned char>(0x80 + k);
    return '?';
}
