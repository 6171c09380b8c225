#pragma once

#include "Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace textinput {

enum class Encoding { Detect, Utf8, Windows1252 };

// Where a conversion stands (TextDecoder.cpp).
struct Cursor;

// Turns the bytes of one file, as they arrive in pieces, into the program's text (Windows-1252),
// with the same result wherever the pieces end.
//
// UTF-8 is composed (NFC) first, so that "a" with a combining diaeresis is "ä", and a character
// without a Windows-1252 code becomes "?", as the window converts a pasted text. A sequence that
// is not UTF-8 counts as one such character. With Encoding::Detect the first sequence that is not
// ASCII decides: valid UTF-8 makes the file UTF-8, anything else Windows-1252, for the rest of it.
class TextDecoder {
public:
    explicit TextDecoder(Encoding encoding) : encoding_(encoding) {}

    // Appends the text of bytes to text, holding back what the next bytes may still change.
    void Decode(std::string_view bytes, Text& text);
    // Appends what was held back: the file has ended.
    void Finish(Text& text);

    // What the file was read as; Detect while it has shown only ASCII.
    Encoding Decided() const { return encoding_; }

private:
    void Convert(std::string_view segment, Text& text);
    void Decide(std::string_view fromNonAscii);
    void ComposeRun(Cursor& at);
    void ConvertRun(std::string_view run, Text& text);
    void FlushLongTail(Text& text);

    Encoding encoding_;
    // Bytes from the last ASCII character on: a combining mark or the rest of a sequence may
    // still follow.
    Text tail_;
    Text converted_;
    std::vector<int> composed_;
    Text valid_;
};

// Turns the bytes of one file, as they arrive in pieces, into UTF-8 with every character as it
// came: the encoding is decided as TextDecoder decides it, a byte-order mark at the start is
// dropped, and a sequence that is not UTF-8 becomes U+FFFD.
class Utf8Decoder {
public:
    explicit Utf8Decoder(Encoding encoding) : encoding_(encoding) {}

    // Appends the UTF-8 of bytes, holding back a sequence the next bytes may complete.
    void Decode(std::string_view bytes, std::string& utf8) { Convert(bytes, false, utf8); }
    // Appends what was held back: the file has ended.
    void Finish(std::string& utf8) { Convert({}, true, utf8); }

private:
    void Convert(std::string_view bytes, bool last, std::string& utf8);

    Encoding encoding_;
    std::string held_;
    bool started_ = false;
};

// The text of a whole file's bytes.
Text DecodeText(std::string_view bytes, Encoding encoding);

} // namespace textinput
