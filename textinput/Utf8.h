#pragma once

#include <string>
#include <string_view>

namespace textinput {

// Appends a character, or a text of the program (Windows-1252), to utf8, as UTF-8.
void AppendUtf8(char32_t codePoint, std::string& utf8);
void AppendUtf8(std::string_view text, std::string& utf8);

// A text of the program (Windows-1252) in UTF-8.
std::string Utf8(std::string_view text);

} // namespace textinput
