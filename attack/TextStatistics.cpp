#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double IndexOfCoincidence(const LetterCounts& counts) {
    const double total = double(std::accumulate(counts.begin(), counts.end(), std::uint64_t(0)));
    if (total < 2)
        return 0;
    double same = 0;
    for (const std::uint64_t n : counts)
        same += double(n) * double(n > 0 ? n - 1 : 0);
    return same / (total * (total - 1));
}

double ExpectedCoincidence(const LetterCounts& counts) {
    const double total = double(std::accumulate(counts.begin(), counts.end(), std::uint64_t(0)));
    if (total == 0)
        return 0;
    double sum = 0;
    for (const std::uint64_t n : counts)
        sum += (double(n) / total) * (double(n) / total);
    return sum;
}

std::vector<LetterPair> FrequentPairs(std::string_view text, std::size_t most) {
    std::array<std::uint64_t, 26 * 26> counts{};
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        const char a = text[k], b = text[k + 1];
        if (a >= 'A' && a <= 'Z' && b >= 'A' && b <= 'Z')
            ++counts[std::size_t(a - 'A') * 26 + std::size_t(b - 'A')];
    }
    std::vector<LetterPair> pairs;
    for (std::size_t code = 0; code < counts.size(); ++code)
        if (counts[code] > 0)
            pairs.push_back({{char('A' + code / 26), char('A' + code % 26)}, counts[code]});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const LetterPair& x, const LetterPair& y) { return x.count > y.count; });
    if (pairs.size() > most)
        pairs.resize(most);
    return pairs;
}

double PairingKeyBits() {
    return std::log2(double(kPairingKeys));
}

double SubstitutionKeyBits() {
    return std::lgamma(27.0) / std::log(2.0);
}
