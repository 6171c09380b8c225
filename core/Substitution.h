#pragma once

#include "Text.h"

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
