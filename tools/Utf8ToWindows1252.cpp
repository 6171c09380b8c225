/*
 * Decodes one UTF-8 sequence at a time and maps its code point to one byte. The position moves on
 * by the whole sequence, or by a single byte where decoding fails.
 */
#include "Utf8ToWindows1252.h"

#include "Windows1252.h"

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
        // The length is checked first, so the loop cannot read past the end.
        bool wellFormed = length > 0 && k + length <= utf8.size();
        for (int m = 1; wellFormed && m < length; ++m) {
            const auto next = static_cast<unsigned char>(utf8[k + m]);
            wellFormed = next >> 6 == 2;
            // For C3 BC this is 3 << 6 | 0x3C, or 0xFC.
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (!wellFormed) {
            out.push_back(' ');
            // E2 82 41 gives two spaces, and the 41 is still read on its own.
            ++k;
            continue;
        }
        out.push_back(static_cast<char>(UnicodeToWindows1252(codePoint)));
        k += length;
    }
    return out;
}
