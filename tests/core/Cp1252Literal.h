#pragma once

#include "Text.h"

#include <cstdlib>
#include <string_view>

// A Windows-1252 text from a literal written in this file's UTF-8, so that test tables read
// "Größe 2x" rather than a row of escapes. Takes the Latin-1 range and the euro sign only.
inline Text Cp1252(std::string_view utf8) {
    Text text;
    for (std::size_t k = 0; k < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[k]);
        if (lead < 0x80) {
            text += static_cast<char>(lead);
            k += 1;
        } else if ((lead & 0xE0) == 0xC0 && k + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[k + 1]);
            const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
            if (code > 0xFF)
                std::abort();
            text += static_cast<char>(code);
            k += 2;
        } else if (utf8.substr(k, 3) == "\u20AC") {
            text += '\x80';
            k += 3;
        } else {
            std::abort();
        }
    }
    return text;
}
