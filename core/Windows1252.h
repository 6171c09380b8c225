#pragma once

#include <cstdint>

// The program's texts are Windows-1252 bytes. Bytes that Windows-1252 leaves undefined stand for
// the C1 controls of the same value, so every byte has a character and back.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte of a character; one without a Windows-1252 code becomes "?". Capital sharp s (U+1E9E)
// becomes ß, which has no capital of its own in Windows-1252.
unsigned char UnicodeToWindows1252(char32_t c);
