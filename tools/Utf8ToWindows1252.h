#pragma once

#include "Text.h"

#include <string_view>

// UTF-8 as the program's Windows-1252 bytes. A character that code page lacks becomes "?" and
// a byte that is no part of well-formed UTF-8 a space; the text cleaning drops both.
Text Utf8ToWindows1252(std::string_view utf8);
