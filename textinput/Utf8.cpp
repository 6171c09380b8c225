/*
 * Turns Windows-1252 text into UTF-8 byte by byte, each by way of its Unicode code point.
 */
#include "Utf8.h"

#include "Windows1252.h"

#include <utf8proc.h>

namespace textinput {

void AppendUtf8(char32_t codePoint, std::string& utf8) {
    utf8proc_uint8_t bytes[4];
    // The length is 0 for a value above U+10FFFF, which then appends nothing.
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    utf8.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

void AppendUtf8(std::string_view text, std::string& utf8) {
    // Byte E4 ("ä") becomes U+00E4, appended as C3 A4; where char is signed, it would be negative
    // without the cast.
    for (const char c : text)
        AppendUtf8(Windows1252ToUnicode(static_cast<unsigned char>(c)), utf8);
}

std::string Utf8(std::string_view text) {
    std::string utf8;
    AppendUtf8(text, utf8);
    return utf8;
}

} // namespace textinput
