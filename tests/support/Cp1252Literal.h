#pragma once

#include "Text.h"
#include "Windows1252Literal.h"

#include <cstdlib>
#include <string_view>

// A Windows-1252 text from a literal written in this file's UTF-8, so that test tables read
// "Größe 2x" rather than a row of escapes. A character without a code ends the test program.
inline Text Cp1252(std::string_view utf8) {
    Text text;
    if (!Utf8ToWindows1252(utf8, [&](char c) { text += c; }))
        std::abort();
    return text;
}
