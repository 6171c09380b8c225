/*
 * Measures letter and neighbour frequencies and the size of the key spaces. The coincidence
 * functions work on finished counts, while PairCounts gathers a table piece by piece, from which
 * both the frequent pairs and the single letter counts are read.
 */
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double IndexOfCoincidence(const LetterCounts& counts) {
    const double total = double(std::accumulate(counts.begin(), counts.end(), std::uint64_t(0)));
    if (total < 2)
        return 0;
    double same = 0;
    // The counts are unsigned, so zero is kept from wrapping at n - 1. Counts 2 and 1 give 2 / (3
    // * 2) = 1/3.
    for (const std::uint64_t n : counts)
        same += double(n) * double(n > 0 ? n - 1 : 0);
    return same / (total * (total - 1));
}

double ExpectedCoincidence(const LetterCounts& counts) {
    const double total = double(std::accumulate(counts.begin(), counts.end(), std::uint64_t(0)));
    if (total == 0)
        return 0;
    double sum = 0;
    // Squares the shares, as if drawing with replacement: counts 2 and 1 give 4/9 + 1/9 = 5/9.
    for (const std::uint64_t n : counts)
        sum += (double(n) / total) * (double(n) / total);
    return sum;
}

std::vector<LetterPair> FrequentPairs(std::string_view text, std::size_t most) {
    PairCounts counts;
    counts.Add(text);
    return counts.Most(most);
}

namespace {

constexpr std::array<std::uint8_t, 256> MakeCodes() {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(26);
    for (int x = 0; x < 26; ++x)
        codes['A' + x] = std::uint8_t(x);
    return codes;
}

constexpr std::array<std::uint8_t, 256> kCodeOf = MakeCodes();

} // namespace

void PairCounts::Add(std::string_view text) {
    std::size_t last = last_;
    for (const char c : text) {
        const std::size_t code = kCodeOf[static_cast<unsigned char>(c)];
        // The row is the previous character, the column this one: a first piece "AB" raises cells
        // 26 * 27 + 0 and 0 * 27 + 1.
        ++counts_[last * kCodes + code];
        last = code;
    }
    last_ = last;
}

std::vector<LetterPair> PairCounts::Most(std::size_t most) const {
    std::vector<LetterPair> pairs;
    // Walking in alphabetical order lets the stable sort below leave ties that way.
    for (std::size_t a = 0; a < 26; ++a)
        for (std::size_t b = 0; b < 26; ++b)
            if (const std::uint64_t count = counts_[a * kCodes + b])
                pairs.push_back({{char('A' + a), char('A' + b)}, count});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const LetterPair& x, const LetterPair& y) { return x.count > y.count; });
    if (pairs.size() > most)
        pairs.resize(most);
    return pairs;
}

LetterCounts PairCounts::Letters() const {
    LetterCounts letters{};
    // Row 26 is included, or letters at the start or after a non-capital would be missed.
    for (std::size_t a = 0; a < kCodes; ++a)
        for (std::size_t b = 0; b < 26; ++b)
            letters[b] += counts_[a * kCodes + b];
    return letters;
}

double PairingKeyBits() {
    return std::log2(double(kPairingKeys));
}

double SubstitutionKeyBits() {
    // lgamma(27) is the natural logarithm of 26!, which itself would overflow 64 bits; the result
    // is about 88.4 bits.
    return std::lgamma(27.0) / std::log(2.0);
}
