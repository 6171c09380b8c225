#pragma once

#include "LetterCounts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The figures that show why the cipher falls: a substitution keeps every letter's frequency
// (CountLetters) and the index of coincidence, only under other names.

// The chance that two letters drawn from different places of the text are the same letter:
// sum of n(n-1) over N(N-1); 0 for fewer than two letters.
double IndexOfCoincidence(const LetterCounts& counts);

// The same for letters drawn with these frequencies (German's, from the model's counts).
double ExpectedCoincidence(const LetterCounts& counts);

// For a text of letters drawn uniformly at random: 1/26.
inline constexpr double kRandomCoincidence = 1.0 / 26;

struct LetterPair {
    std::string letters; // two capitals
    std::uint64_t count = 0;
    bool operator==(const LetterPair&) const = default;
};

// The most frequent pairs of neighbouring capitals, most frequent first, ties in alphabetical
// order; at most `most`.
std::vector<LetterPair> FrequentPairs(std::string_view text, std::size_t most);

// The same for a text that arrives in pieces: a pair across the end of one piece counts. It
// counts each letter on the way, as CountLetters does.
class PairCounts {
public:
    void Add(std::string_view text);
    std::vector<LetterPair> Most(std::size_t most) const;
    LetterCounts Letters() const;

private:
    // Every character is counted with the one before it, under the code 26 when it is no
    // capital (the text's start counts as such), so that the loop need not ask.
    static constexpr std::size_t kCodes = 27;
    std::array<std::uint64_t, kCodes * kCodes> counts_{};
    std::size_t last_ = kCodes - 1;
};

// The keys of this cipher: the ways to cut 26 letters into 13 pairs, 25 x 23 x ... x 1, and of a
// general substitution, 26!.
inline constexpr std::uint64_t kPairingKeys = 7905853580625ull;
double PairingKeyBits();
double SubstitutionKeyBits();
