#pragma once

#include "Pairing.h"
#include "Text.h"

#include <cstdint>
#include <string>
#include <vector>

class CribPlaces;

namespace cli {

// The words given with --crib, cleaned as a text is (raised, umlauts spelled out); a word
// without letters is a usage error.
std::vector<Text> CleanKnownWords(const std::vector<std::string>& words);

// The same words as a text as written is read (WordsOfText): letters raised, other bytes breaks
// between words; for --preserve, where they stand as whole words.
std::vector<Text> KnownWordsAsWritten(const std::vector<std::string>& words);

// Sets placings to those of the known words in a text of so many letters read into places;
// where they fit nowhere (a word longer than the text, a word without a place, words that
// cannot stand together), returns why, else nothing.
std::string WhyKnownWordsFitNowhere(const CribPlaces& places, const std::vector<Text>& words,
                                    std::uint64_t letters, std::vector<FixedPairs>& placings);

// The same, with the reason thrown as an error.
std::vector<FixedPairs> PlaceKnownWords(const CribPlaces& places, const std::vector<Text>& words,
                                        std::uint64_t letters);

} // namespace cli
