#include "KneserNey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

std::int16_t Quantised(double logValue) {
    return static_cast<std::int16_t>(
        std::clamp(std::lround(logValue * kLogScale), long(INT16_MIN), long(0)));
}

namespace {

using Counts = std::vector<std::uint32_t>;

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

// The n-grams of one order over so many symbols from their counts, backing off to lower, the
// probabilities of the order below (of every n-1 symbols); keeps every probability in `kept`.
void Smooth(int n, int symbols, const Counts& count, const std::vector<double>& lower,
            std::vector<NGramEntry>& logProbabilities, std::vector<NGramEntry>& logBackoffs,
            std::vector<double>& kept) {
    const std::array<double, 4> discount = Discounts(count);
    kept.assign(NGramCodes(n, symbols), 0.0);
    for (std::uint32_t context = 0; context < NGramCodes(n - 1, symbols); ++context) {
        const std::uint32_t first = context * symbols;
        const std::uint32_t shorter = ShorterContextRow(context, n, symbols);
        double total = 0, mass = 0;
        for (int c = 0; c < symbols; ++c) {
            total += count[first + c];
            mass += discount[std::min<std::uint32_t>(count[first + c], 3)];
        }
        const double backoff = total > 0 ? mass / total : 1.0;
        if (n > 1 && total > 0)
            logBackoffs.push_back({context, Quantised(std::log(backoff))});
        for (int c = 0; c < symbols; ++c) {
            const std::uint32_t code = first + c;
            const double below = n == 1 ? lower[0] : lower[shorter + c];
            const double seen =
                total > 0 ? std::max(0.0, count[code] -
                                              discount[std::min<std::uint32_t>(count[code], 3)]) /
                                total
                          : 0;
            const double p = seen + backoff * below;
            kept[code] = p;
            if (count[code] > 0 || n == 1)
                logProbabilities.push_back({code, Quantised(std::log(p))});
        }
    }
}

// The 6-gram layer, modified Kneser-Ney as the orders below: each 6-gram's discounted share of
// its context plus the context's back-off weight times the probability of its last five letters,
// from how many letters precede those (continuation counts) over four, the probability of every
// 4-gram at the order below.
void AddSixGrams(const std::vector<Text>& documents, const std::vector<double>& four,
                 FullLanguageModel& full) {
    SparseLanguageModel& model = full.sparse;
    std::unordered_map<std::uint32_t, std::uint32_t> seen;
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            code = NextCode(code, kTopOrder, document[k] - 'A');
            if (k + 1 >= kTopOrder)
                ++seen[code];
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> grams(seen.begin(), seen.end());
    std::sort(grams.begin(), grams.end());
    Counts counts, preceded(NGramCodes(kModelOrder), 0);
    for (const auto& [code, count] : grams) {
        counts.push_back(count);
        ++preceded[code % NGramCodes(kModelOrder)];
    }
    std::vector<NGramEntry> unused, unusedBackoffs;
    Smooth(kModelOrder, kModelLetters, preceded, four, unused, unusedBackoffs,
           full.continuationFive);
    const std::vector<double>& five = full.continuationFive;

    const std::array<double, 4> discount = Discounts(counts);
    for (std::size_t first = 0, end = 0; first < grams.size(); first = end) {
        const std::uint32_t context = grams[first].first / kModelLetters;
        double total = 0, mass = 0;
        for (end = first; end < grams.size() && grams[end].first / kModelLetters == context;
             ++end) {
            total += grams[end].second;
            mass += discount[std::min<std::uint32_t>(grams[end].second, 3)];
        }
        const double backoff = mass / total;
        model.sixLogBackoffs.push_back({context, Quantised(std::log(backoff))});
        full.sixBackoffs.emplace(context, backoff);
        for (std::size_t k = first; k < end; ++k) {
            const auto [code, count] = grams[k];
            const double p =
                std::max(0.0, count - discount[std::min<std::uint32_t>(count, 3)]) / total +
                backoff * five[code % NGramCodes(kModelOrder)];
            model.sixLogProbabilities.push_back({code, Quantised(std::log(p))});
            full.sixProbabilities.emplace(code, p);
        }
    }
}

} // namespace

FullLanguageModel BuildFullKneserNeyModel(const std::vector<Text>& documents, int symbols) {
    FullLanguageModel full;
    full.symbols = symbols;
    SparseLanguageModel& model = full.sparse;
    // counts[n - 1]: the highest order counts every n-gram, the lower ones count how many
    // different letters precede it (continuation counts).
    std::array<Counts, kModelOrder> counts;
    counts[kModelOrder - 1].assign(NGramCodes(kModelOrder, symbols), 0);
    // raw[n - 1]: how often each n-gram occurs, for the orders below the highest, which score
    // the first letters of a text.
    std::array<Counts, kModelOrder - 1> raw;
    for (int n = 1; n < kModelOrder; ++n)
        raw[n - 1].assign(NGramCodes(n, symbols), 0);
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            const int symbol = SymbolOf(document[k]);
            if (symbol < kModelLetters)
                ++model.letterCounts[symbol];
            ++full.symbolCount;
            code = NextCode(code, kModelOrder, symbol, symbols);
            for (int n = 1; n < kModelOrder && std::size_t(n) <= k + 1; ++n)
                ++raw[n - 1][code % NGramCodes(n, symbols)];
            if (k + 1 >= kModelOrder)
                ++counts[kModelOrder - 1][code];
        }
    }
    for (int n = kModelOrder - 1; n >= 1; --n) {
        counts[n - 1].assign(NGramCodes(n, symbols), 0);
        const Counts& higher = counts[n];
        for (std::uint32_t code = 0; code < higher.size(); ++code)
            if (higher[code] > 0)
                ++counts[n - 1][code % NGramCodes(n, symbols)];
    }

    const std::vector<double> uniform(1, 1.0 / symbols);
    for (int n = 1; n <= kModelOrder; ++n) {
        const std::vector<double>& lower = n == 1 ? uniform : full.probabilities[n - 2];
        if (n < kModelOrder)
            Smooth(n, symbols, raw[n - 1], lower, model.startLogProbabilities[n - 1],
                   model.startLogBackoffs[n - 1], full.startProbabilities[n - 1]);
        Smooth(n, symbols, counts[n - 1], lower, model.logProbabilities[n - 1],
               model.logBackoffs[n - 1], full.probabilities[n - 1]);
    }
    if (symbols == kModelLetters)
        AddSixGrams(documents, full.probabilities[kModelOrder - 2], full);
    for (int n = 1; n < kModelOrder; ++n)
        full.occurrences[n - 1] = std::move(raw[n - 1]);
    full.occurrences[kModelOrder - 1] = std::move(counts[kModelOrder - 1]);
    return full;
}

double FullLanguageModel::ContextOccurrences(int order, std::uint32_t context) const {
    if (order == 1)
        return double(symbolCount);
    return occurrences[order - 2][context];
}

SparseLanguageModel BuildKneserNeyModel(const std::vector<Text>& documents) {
    return BuildFullKneserNeyModel(documents, kModelLetters).sparse;
}

void TakeBreakModel(SparseLanguageModel& model, const SparseLanguageModel& breaks) {
    model.breakLogProbabilities = breaks.logProbabilities;
    model.breakLogBackoffs = breaks.logBackoffs;
    model.breakStartLogProbabilities = breaks.startLogProbabilities;
    model.breakStartLogBackoffs = breaks.startLogBackoffs;
}

double FullLanguageModel::SixGramProbability(std::uint32_t code) const {
    if (const auto found = sixProbabilities.find(code); found != sixProbabilities.end())
        return found->second;
    const std::uint32_t five = code % NGramCodes(kModelOrder);
    if (const auto backoff = sixBackoffs.find(code / kModelLetters); backoff != sixBackoffs.end())
        return backoff->second * continuationFive[five];
    return probabilities[kModelOrder - 1][five];
}

double FullLanguageModel::LetterProbability(std::size_t position, std::uint32_t code) const {
    const int order = int(std::min<std::size_t>(position + 1, kModelOrder));
    const std::uint32_t gram = code % NGramCodes(order, symbols);
    return order < kModelOrder ? startProbabilities[order - 1][gram]
                               : probabilities[kModelOrder - 1][gram];
}

double FullLanguageModel::LetterContextOccurrences(std::size_t position, std::uint32_t code) const {
    const int order = int(std::min<std::size_t>(position + 1, kModelOrder));
    return ContextOccurrences(order, code % NGramCodes(order, symbols) / std::uint32_t(symbols));
}
