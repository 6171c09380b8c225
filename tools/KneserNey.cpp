#include "KneserNey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

using Counts = std::vector<std::uint32_t>;

std::int16_t Quantised(double logValue) {
    return static_cast<std::int16_t>(
        std::clamp(std::lround(logValue * kLogScale), long(INT16_MIN), long(0)));
}

// The three discounts of modified Kneser-Ney, for counts of 1, 2 and 3 or more, from how many
// n-grams have each count from 1 to 4.
std::array<double, 4> Discounts(const Counts& counts) {
    std::array<double, 5> n{};
    for (const std::uint32_t count : counts)
        if (count >= 1 && count <= 4)
            ++n[count];
    std::array<double, 4> discount{};
    if (n[1] == 0 || n[2] == 0 || n[3] == 0)
        return {0, 0.5, 1, 1.5};
    const double y = n[1] / (n[1] + 2 * n[2]);
    discount[1] = std::max(0.0, 1 - 2 * y * n[2] / n[1]);
    discount[2] = std::max(0.0, 2 - 3 * y * n[3] / n[2]);
    discount[3] = std::max(0.0, 3 - 4 * y * n[4] / n[3]);
    return discount;
}

} // namespace

SparseLanguageModel BuildKneserNeyModel(const std::vector<Text>& documents) {
    SparseLanguageModel model;
    // counts[n - 1]: the highest order counts every n-gram, the lower ones count how many
    // different letters precede it (continuation counts).
    std::array<Counts, kModelOrder> counts;
    counts[kModelOrder - 1].assign(NGramCodes(kModelOrder), 0);
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            const int letter = document[k] - 'A';
            ++model.letterCounts[letter];
            code = code % NGramCodes(kModelOrder - 1) * kModelLetters + letter;
            if (k + 1 >= kModelOrder)
                ++counts[kModelOrder - 1][code];
        }
    }
    for (int n = kModelOrder - 1; n >= 1; --n) {
        counts[n - 1].assign(NGramCodes(n), 0);
        const Counts& higher = counts[n];
        for (std::uint32_t code = 0; code < higher.size(); ++code)
            if (higher[code] > 0)
                ++counts[n - 1][code % NGramCodes(n)];
    }

    std::vector<double> lower(1, 1.0 / kModelLetters); // P of each letter at order n - 1
    std::vector<double> probability;
    for (int n = 1; n <= kModelOrder; ++n) {
        const Counts& count = counts[n - 1];
        const std::array<double, 4> discount = Discounts(count);
        const bool keep = n < kModelOrder;
        probability.assign(keep ? NGramCodes(n) : 0, 0.0);
        for (std::uint32_t context = 0; context < NGramCodes(n - 1); ++context) {
            const std::uint32_t first = context * kModelLetters;
            const std::uint32_t shorter = n == 1 ? 0 : context % NGramCodes(n - 2) * kModelLetters;
            double total = 0, mass = 0;
            for (int c = 0; c < kModelLetters; ++c) {
                total += count[first + c];
                mass += discount[std::min<std::uint32_t>(count[first + c], 3)];
            }
            const double backoff = total > 0 ? mass / total : 1.0;
            if (n > 1 && total > 0)
                model.logBackoffs[n - 1].push_back({context, Quantised(std::log(backoff))});
            for (int c = 0; c < kModelLetters; ++c) {
                const std::uint32_t code = first + c;
                const double below = n == 1 ? lower[0] : lower[shorter + c];
                const double seen =
                    total > 0
                        ? std::max(0.0, count[code] -
                                            discount[std::min<std::uint32_t>(count[code], 3)]) /
                              total
                        : 0;
                const double p = seen + backoff * below;
                if (keep)
                    probability[code] = p;
                if (count[code] > 0 || n == 1)
                    model.logProbabilities[n - 1].push_back({code, Quantised(std::log(p))});
            }
        }
        lower.swap(probability);
    }
    return model;
}
