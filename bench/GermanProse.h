#pragma once

#include "Text.h"

#include <cstddef>
#include <cstdint>

// Made-up German prose of exactly length bytes in Windows-1252: words with umlauts and ß,
// capitalised nouns, numbers and years, punctuation, now and then a foreign accent or a euro
// sign, and lines of about 70 characters ending in CR LF, as text pasted into the input box
// arrives. The same seed always gives the same text.
Text GermanProse(std::size_t length, std::uint32_t seed = 1795);
