#pragma once

#include "Text.h"

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

// A key of the cipher as what it does: 13 disjoint pairs of letters. partner[x] is the letter
// (0..25 for A-Z) that x and its partner swap into; no letter is its own partner.
using Pairing = std::array<std::uint8_t, 26>;

// Which of the letters A-Z occur (as 0..25).
using LetterSet = std::array<bool, 26>;

// Whether pairing is 13 disjoint pairs.
bool IsValidPairing(const Pairing& pairing);

// A uniformly random pairing.
Pairing RandomPairing(std::mt19937_64& random);

// The pairing of a key alphabet of 26 different capitals (a letter swaps with the one in the
// same column of the other row).
Pairing PairingOfKey(std::string_view key);

// The key alphabet that shows pairing in a fixed layout: the pairs sorted by their smaller
// letter, the smaller letters as the top row, their partners below.
Text KeyOfPairing(const Pairing& pairing);

// The letters of a clean text (capitals A-Z; any other byte is ignored).
LetterSet LettersOf(std::string_view text);

// Whether the text decides the pair of letter x: x or its partner occurs in it.
bool IsDetermined(const Pairing& pairing, const LetterSet& present, int x);

// The key alphabet of KeyOfPairing for a text with these letters: the pairs it does not decide
// stand at the end as kUndeterminedLetter over kUndeterminedLetter.
inline constexpr char kUndeterminedLetter = '?';
Text KeyOfPairing(const Pairing& pairing, const LetterSet& present);

// The same pairing with the pairs that the text does not decide (neither letter occurs) made
// in one fixed way, so that two pairings that decode the text alike compare equal.
Pairing CanonicalPairing(const Pairing& pairing, const LetterSet& present);

// The clean text with every capital swapped for its partner; other bytes pass unchanged.
Text ApplyPairing(const Pairing& pairing, std::string_view text);
