#include "Utf8ToWindows1252.h"

namespace {

// The code points of bytes 0x80-0x9F; 0 where the code page leaves the byte unassigned.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

unsigned char Windows1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (int k = 0; k < 32; ++k)
        if (kHighControls[k] != 0 && kHighControls[k] == codePoint)
            return static_cast<unsigned char>(0x80 + k);
    return 0;
}

Text Utf8ToWindows1252(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    std::size_t k = 0;
    while (k < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[k]);
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        char32_t codePoint = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
        bool wellFormed = length > 0 && k + length <= utf8.size();
        for (int m = 1; wellFormed && m < length; ++m) {
            const auto next = static_cast<unsigned char>(utf8[k + m]);
            wellFormed = next >> 6 == 2;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (!wellFormed) {
            out.push_back(' ');
            ++k;
            continue;
        }
        const unsigned char byte = Windows1252Byte(codePoint);
        out.push_back(byte ? static_cast<char>(byte) : ' ');
        k += length;
    }
    return out;
}
