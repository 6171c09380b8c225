#pragma once

#include "ByteMap.h"
#include "Text.h"

#include <array>
#include <cstddef>
#include <string_view>

// Replaces every character of text by its partner under key: the character at the partner
// position (PartnerOf) of the last of the key positions 1-26 that holds it. Positions past 26
// play no part. A character whose partner position lies past the end of a short key is
// dropped. A character the key does not hold passes unchanged, so with a key of 26 different
// characters substituting twice gives any text back.
Text Substitute(std::string_view text, std::string_view key);

// The same, written into result so that its storage is reused; neither text nor key may view
// result.
void Substitute(std::string_view text, std::string_view key, Text& result);

// What Substitute does to each character, made once from a key and applied to a text that
// arrives in pieces.
class SubstitutionTable {
public:
    explicit SubstitutionTable(std::string_view key);

    // The same table for the letters A-Z in either case: a small letter becomes the small form
    // of its capital's partner and is dropped where the capital is. Every other character
    // passes, and so does a letter whose partner is no letter.
    static SubstitutionTable KeepingCase(std::string_view key);

    // Substitutes length characters from in to out and returns how many were written; in and
    // out may be the same buffer.
    std::size_t Apply(const char* in, std::size_t length, char* out) const;

    // Whether every character it changes or drops lies below 128, so that it treats the bytes of
    // a UTF-8 text as it would treat the characters.
    bool ChangesOnlyAscii() const;

private:
    SubstitutionTable() = default;

    ByteMap partner_ = IdentityByteMap();
    std::array<bool, 256> dropped_{};
    bool anyDropped_ = false;
};
