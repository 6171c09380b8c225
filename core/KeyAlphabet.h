#pragma once

#include "Text.h"

#include <functional>
#include <string_view>

// The key alphabet: 26 letters, positions 1-13 the top row, 14-26 the bottom row.
// A letter is swapped with the letter at its partner position.
inline constexpr int kRowLength = 13;
inline constexpr int kAlphabetLength = 2 * kRowLength;

// Position p in 1..26 -> p + 13 for the top row, p - 13 for the bottom row.
constexpr int PartnerOf(int p) {
    return p <= kRowLength ? p + kRowLength : p - kRowLength;
}

// The top text followed by the bottom text, both unchanged and unchecked.
Text JoinHalves(const Text& top, const Text& bottom);

// Draws uniform integers in 0..n-1.
using RandomDraw = std::function<int(int n)>;

// A random permutation of A-Z: fresh draws over all 26 letters, repeats discarded.
Text RandomAlphabet(const RandomDraw& random);

// A proper key holds each of A-Z exactly once, 26 characters in all.
bool IsProperKey(std::string_view key);

// The letters A-Z that key lacks, and those it holds more than once, in alphabetical order.
Text MissingLetters(std::string_view key);
Text RepeatedLetters(std::string_view key);
