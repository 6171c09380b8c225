#pragma once

#include "Text.h"

#include <string_view>

// UTF-8 as the program's Windows-1252 bytes. A character that code page lacks, and a byte that
// is no part of well-formed UTF-8, becomes a space, which the text cleaning drops.
Text Utf8ToWindows1252(std::string_view utf8);

// The Windows-1252 byte of a Unicode code point, or 0 when the code page lacks it.
unsigned char Windows1252Byte(char32_t codePoint);
