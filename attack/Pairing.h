#pragma once

#include "Text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

// A key of the cipher as what it does: 13 disjoint pairs of letters. partner[x] is the letter
// (0..25 for A-Z) that x and its partner swap into; no letter is its own partner.
using Pairing = std::array<std::uint8_t, 26>;

// Which of the letters A-Z occur (as 0..25).
using LetterSet = std::array<bool, 26>;

// Whether pairing is 13 disjoint pairs.
bool IsValidPairing(const Pairing& pairing);

// Some pairs of a key, as a constraint: fixed[x] is the partner of x, or kOpenPartner where the
// pair of x is left open. Two letters fix each other.
inline constexpr std::uint8_t kOpenPartner = 26;
using FixedPairs = std::array<std::uint8_t, 26>;
inline constexpr FixedPairs kNoFixedPairs = [] {
    FixedPairs none{};
    none.fill(kOpenPartner);
    return none;
}();

// Whether pairing makes every pair that fixed makes.
bool Keeps(const Pairing& pairing, const FixedPairs& fixed);

// The fixed pairs of both, or nothing where they pair a letter differently.
std::optional<FixedPairs> Combined(const FixedPairs& one, const FixedPairs& other);

// A uniformly random pairing; with fixed pairs, among those that keep them.
Pairing RandomPairing(std::mt19937_64& random, const FixedPairs& fixed = kNoFixedPairs);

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

// Pairs letters x and y (0..25, x != y) as the cipher's rule demands: their old partners, if
// not each other, become a pair in turn, so that the result is a pairing again.
void PairLetters(Pairing& pairing, int x, int y);

// The clean text with every capital swapped for its partner; other bytes pass unchanged.
Text ApplyPairing(const Pairing& pairing, std::string_view text);
