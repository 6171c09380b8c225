#include "LanguageModel.h"

#include <algorithm>

namespace {

// The table of one order n: the listed n-grams as listed, every other one the log-probability
// of its last n-1 letters in lower plus the back-off weight of its context (0 when unlisted).
std::vector<std::int16_t> Table(int n, const std::vector<NGramEntry>& logProbabilities,
                                const std::vector<NGramEntry>& logBackoffs,
                                const std::vector<std::int16_t>& lower) {
    // A letter the model does not list gets the least probability it allows.
    std::vector<std::int16_t> table(NGramCodes(n), INT16_MIN);
    if (n > 1) {
        std::vector<int> backoff(NGramCodes(n - 1), 0);
        for (const NGramEntry& entry : logBackoffs)
            backoff[entry.code] = entry.value;
        for (std::uint32_t context = 0; context < NGramCodes(n - 1); ++context) {
            // The last n-2 letters of the context followed by each letter.
            const std::uint32_t shorter = context % NGramCodes(n - 2) * kModelLetters;
            std::int16_t* row = &table[context * kModelLetters];
            for (int letter = 0; letter < kModelLetters; ++letter)
                row[letter] = static_cast<std::int16_t>(
                    std::max(INT16_MIN, lower[shorter + letter] + backoff[context]));
        }
    }
    for (const NGramEntry& entry : logProbabilities)
        table[entry.code] = entry.value;
    return table;
}

} // namespace

LanguageModel::LanguageModel(const SparseLanguageModel& model)
    : letterCounts_(model.letterCounts), words_(model.words, WordTree::Reading::Forwards),
      endings_(model.words, WordTree::Reading::Backwards) {
    const std::vector<std::int16_t> none;
    for (int n = 1; n <= kModelOrder; ++n) {
        const std::vector<std::int16_t>& lower = n > 1 ? tables_[n - 2] : none;
        if (n < kModelOrder)
            startTables_[n - 1] =
                Table(n, model.startLogProbabilities[n - 1], model.startLogBackoffs[n - 1], lower);
        tables_[n - 1] = Table(n, model.logProbabilities[n - 1], model.logBackoffs[n - 1], lower);
    }
    for (const NGramEntry& entry : model.sixLogProbabilities)
        six_.emplace(entry.code, entry.value);
    for (const NGramEntry& entry : model.sixLogBackoffs)
        sixBackoffs_.emplace(entry.code, entry.value);
}

std::int64_t LanguageModel::TopOrderLogProbability(std::string_view cleanText) const {
    std::int64_t score = 0;
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < cleanText.size(); ++k) {
        code = code % NGramCodes(kModelOrder) * kModelLetters + std::uint32_t(cleanText[k] - 'A');
        const int order = int(std::min<std::size_t>(k + 1, kTopOrder));
        score +=
            order < kTopOrder ? LetterLogProbability(order, code) : SixGramLogProbability(code);
    }
    return score;
}
