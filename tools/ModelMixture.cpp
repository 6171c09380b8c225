#include "ModelMixture.h"

#include "MixtureWeights.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace {

// The back-off weight that gives a context's unlisted letters the rest of its probability, in
// proportion to the order below: (1 - listed) / (1 - the order below's share of the listed).
double BackoffWeight(double listed, double lowerOfListed) {
    if (lowerOfListed >= 1 - 1e-12)
        return 1; // every letter listed: the weight is never used
    return std::max(1e-12, (1 - listed) / (1 - lowerOfListed));
}

// One order n of the mixture: the listed n-grams with their mixed probabilities, the others
// backing off to lower, the order below as written; `written` gets every probability.
void WriteOrder(int n, int symbols, const std::vector<double>& mixed,
                const std::vector<bool>& listed, const std::vector<double>& lower,
                std::vector<NGramEntry>& logProbabilities, std::vector<NGramEntry>& logBackoffs,
                std::vector<double>* written) {
    if (written)
        written->assign(NGramCodes(n, symbols), 0.0);
    for (std::uint32_t context = 0; context < NGramCodes(n - 1, symbols); ++context) {
        const std::uint32_t first = context * std::uint32_t(symbols);
        const std::uint32_t shorter = ShorterContextRow(context, n, symbols);
        const auto below = [&](int c) { return n == 1 ? lower[0] : lower[shorter + c]; };
        double listedShare = 0, lowerShare = 0;
        bool any = false;
        for (int c = 0; c < symbols; ++c)
            if (listed[first + c]) {
                listedShare += mixed[first + c];
                lowerShare += below(c);
                any = true;
            }
        const double backoff = any ? BackoffWeight(listedShare, lowerShare) : 1.0;
        if (n > 1 && any)
            logBackoffs.push_back({context, Quantised(std::log(backoff))});
        for (int c = 0; c < symbols; ++c) {
            const std::uint32_t code = first + c;
            const double p = listed[code] ? mixed[code] : backoff * below(c);
            if (written)
                (*written)[code] = p;
            if (listed[code])
                logProbabilities.push_back({code, Quantised(std::log(p))});
        }
    }
}

// Adds a model's probabilities of one order, each times the model's say in its context.
void AddSaid(std::vector<double>& sum, const std::vector<double>& add, int n,
             const FullLanguageModel& model, double weight) {
    if (sum.empty())
        sum.assign(add.size(), 0.0);
    const auto symbols = std::uint32_t(model.symbols);
    for (std::uint32_t context = 0; context < NGramCodes(n - 1, model.symbols); ++context) {
        const double say = weight * (model.ContextOccurrences(n, context) + kContextPrior);
        for (std::uint32_t code = context * symbols; code < (context + 1) * symbols; ++code)
            sum[code] += say * add[code];
    }
}

void AddSays(std::vector<double>& sum, int n, const FullLanguageModel& model, double weight) {
    if (sum.empty())
        sum.assign(NGramCodes(n - 1, model.symbols), 0.0);
    for (std::uint32_t context = 0; context < NGramCodes(n - 1, model.symbols); ++context)
        sum[context] += weight * (model.ContextOccurrences(n, context) + kContextPrior);
}

// The mixed probabilities of one order: the sums of the said probabilities over their says.
std::vector<double> Mixed(const std::vector<double>& said, const std::vector<double>& says,
                          int symbols) {
    std::vector<double> mixed(said.size());
    for (std::size_t code = 0; code < said.size(); ++code)
        mixed[code] = said[code] / says[code / std::size_t(symbols)];
    return mixed;
}

void MarkListed(std::vector<bool>& listed, int n, int symbols,
                const std::vector<NGramEntry>& entries) {
    if (listed.empty())
        listed.assign(NGramCodes(n, symbols), false);
    for (const NGramEntry& entry : entries)
        listed[entry.code] = true;
}

} // namespace

ModelMixture::ModelMixture(const std::vector<const std::vector<Text>*>& documents, int symbols)
    : symbols_(symbols) {
    if (symbols != kModelLetters)
        return;
    std::unordered_set<std::uint32_t> seen;
    for (const std::vector<Text>* part : documents)
        for (const Text& document : *part) {
            std::uint32_t code = 0;
            for (std::size_t k = 0; k < document.size(); ++k) {
                code = NextCode(code, kTopOrder, document[k] - 'A');
                if (k + 1 >= kTopOrder)
                    seen.insert(code);
            }
        }
    sixGrams_.assign(seen.begin(), seen.end());
    std::sort(sixGrams_.begin(), sixGrams_.end());
    sixProbabilities_.assign(sixGrams_.size(), 0.0);
    sixSays_.assign(sixGrams_.size(), 0.0);
}

void ModelMixture::Add(const FullLanguageModel& model, double weight) {
    for (int n = 1; n <= kModelOrder; ++n) {
        AddSaid(probabilities_[n - 1], model.probabilities[n - 1], n, model, weight);
        AddSays(says_[n - 1], n, model, weight);
        MarkListed(listed_[n - 1], n, symbols_, model.sparse.logProbabilities[n - 1]);
        if (n < kModelOrder) {
            AddSaid(startProbabilities_[n - 1], model.startProbabilities[n - 1], n, model, weight);
            MarkListed(startListed_[n - 1], n, symbols_, model.sparse.startLogProbabilities[n - 1]);
        }
    }
    for (std::size_t k = 0; k < sixGrams_.size(); ++k) {
        const double say =
            weight *
            (model.ContextOccurrences(kTopOrder, sixGrams_[k] / kModelLetters) + kContextPrior);
        sixProbabilities_[k] += say * model.SixGramProbability(sixGrams_[k]);
        sixSays_[k] += say;
    }
    const auto& counts = model.sparse.letterCounts;
    const auto total = double(std::accumulate(counts.begin(), counts.end(), std::uint64_t(0)));
    for (int c = 0; c < kModelLetters; ++c)
        letterShares_[c] += weight * double(counts[c]);
    said_ += weight * total;
    letters_ += total;
}

SparseLanguageModel ModelMixture::Mixed() const {
    SparseLanguageModel model;
    for (int c = 0; c < kModelLetters; ++c)
        model.letterCounts[c] =
            said_ > 0 ? std::uint64_t(std::llround(letterShares_[c] / said_ * letters_)) : 0;
    const std::vector<double> uniform(1, 1.0 / symbols_);
    std::vector<double> lower = uniform, written;
    for (int n = 1; n <= kModelOrder; ++n) {
        if (n < kModelOrder)
            WriteOrder(n, symbols_, ::Mixed(startProbabilities_[n - 1], says_[n - 1], symbols_),
                       startListed_[n - 1], lower, model.startLogProbabilities[n - 1],
                       model.startLogBackoffs[n - 1], nullptr);
        WriteOrder(n, symbols_, ::Mixed(probabilities_[n - 1], says_[n - 1], symbols_),
                   listed_[n - 1], lower, model.logProbabilities[n - 1], model.logBackoffs[n - 1],
                   &written);
        lower.swap(written);
    }
    // The 6-grams, by context: an unlisted one backs off to the 5-grams as written.
    for (std::size_t first = 0, end = 0; first < sixGrams_.size(); first = end) {
        const std::uint32_t context = sixGrams_[first] / kModelLetters;
        double listedShare = 0, lowerShare = 0;
        for (end = first; end < sixGrams_.size() && sixGrams_[end] / kModelLetters == context;
             ++end) {
            listedShare += sixProbabilities_[end] / sixSays_[end];
            lowerShare += lower[sixGrams_[end] % NGramCodes(kModelOrder)];
        }
        model.sixLogBackoffs.push_back(
            {context, Quantised(std::log(BackoffWeight(listedShare, lowerShare)))});
        for (std::size_t k = first; k < end; ++k)
            model.sixLogProbabilities.push_back(
                {sixGrams_[k], Quantised(std::log(sixProbabilities_[k] / sixSays_[k]))});
    }
    return model;
}
