#include "ValueLevels.h"

#include "LanguageModelTerms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kValues = 65536;
constexpr int kLloydRounds = 40;

int Bin(std::int16_t value) {
    return int(value) - INT16_MIN;
}

// The levels are fitted to the square roots of minus the values, in which the levels lie
// densest near 0, where the probable n-grams are and a letter's rounding matters most.
double Root(int bin) {
    const double value = bin + INT16_MIN;
    return value <= 0 ? -std::sqrt(-value) : std::sqrt(value);
}

double Square(double root) {
    return root <= 0 ? -root * root : root * root;
}

} // namespace

std::vector<std::int16_t> FitValueLevels(const std::vector<std::int16_t>& values) {
    std::vector<double> counts(kValues, 0.0);
    for (const std::int16_t value : values)
        counts[std::size_t(Bin(value))] += 1;
    std::vector<int> distinct;
    for (int bin = 0; bin < kValues; ++bin)
        if (counts[std::size_t(bin)] > 0)
            distinct.push_back(bin);
    std::vector<std::int16_t> levels;
    if (distinct.size() <= std::size_t(kValueLevels)) {
        for (const int bin : distinct)
            levels.push_back(std::int16_t(bin + INT16_MIN));
    } else {
        // Each value that the table holds weighs the same, however many entries hold it: most
        // entries are those of contexts that back off, and the probable few matter as much.
        const std::vector<double> weights(distinct.size(), 1.0);
        const double total = double(distinct.size());
        // From the quantiles of the weights, then each level the mean of the values nearest it.
        std::vector<double> centres;
        double below = 0;
        std::size_t next = 0;
        for (int level = 0; level < kValueLevels; ++level) {
            // Each level at a value of its own, with enough values left for the rest.
            const double quantile = total * (level + 0.5) / kValueLevels;
            const std::size_t last = distinct.size() - std::size_t(kValueLevels - level);
            while (next < last && below + weights[next] < quantile)
                below += weights[next++];
            centres.push_back(Root(distinct[next]));
            below += weights[next++];
        }
        for (int round = 0; round < kLloydRounds; ++round) {
            centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
            std::vector<double> sums(centres.size(), 0.0), shares(centres.size(), 0.0);
            std::size_t cell = 0;
            for (std::size_t k = 0; k < distinct.size(); ++k) {
                const double value = Root(distinct[k]);
                while (cell + 1 < centres.size() &&
                       value - centres[cell] > centres[cell + 1] - value)
                    ++cell;
                sums[cell] += weights[k] * value;
                shares[cell] += weights[k];
            }
            for (std::size_t k = 0; k < centres.size(); ++k)
                if (shares[k] > 0)
                    centres[k] = sums[k] / shares[k];
            std::sort(centres.begin(), centres.end());
        }
        for (const double centre : centres)
            levels.push_back(std::int16_t(std::lround(Square(centre))));
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    }
    if (levels.empty())
        levels.push_back(0);
    levels.resize(kValueLevels, levels.back());
    return levels;
}

std::vector<std::uint8_t> LevelCodes(const std::vector<std::int16_t>& values,
                                     const std::vector<std::int16_t>& levels) {
    // The nearest level of every value, found once.
    std::vector<std::uint8_t> nearest(kValues);
    std::size_t level = 0;
    for (int bin = 0; bin < kValues; ++bin) {
        const int value = bin + INT16_MIN;
        while (level + 1 < levels.size() && value - levels[level] > levels[level + 1] - value)
            ++level;
        nearest[std::size_t(bin)] = std::uint8_t(level);
    }
    std::vector<std::uint8_t> codes;
    codes.reserve(values.size());
    for (const std::int16_t value : values)
        codes.push_back(nearest[std::size_t(Bin(value))]);
    return codes;
}
