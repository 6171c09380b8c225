/*
 * Expands a sparse model into a full table for each n-gram length, indexed by code. Lengths are
 * built upward, since each row starts from the next shorter table plus its context's backoff.
 * Listed probabilities then overwrite those estimates.
 */
#include "LanguageModel.h"

#include <algorithm>

LanguageModel::LanguageModel(const SparseLanguageModel& model) : letterCounts_(model.letterCounts) {
    std::vector<int> backoff;
    for (int n = 1; n <= kModelOrder; ++n) {
        std::vector<std::int16_t>& table = tables_[n - 1];
        table.resize(NGramCodes(n));
        if (n == 1) {
            // A letter the model does not list gets the least probability it allows.
            std::fill(table.begin(), table.end(), INT16_MIN);
        } else {
            // A context with no listed backoff adds 0.
            backoff.assign(NGramCodes(n - 1), 0);
            for (const NGramEntry& entry : model.logBackoffs[n - 1])
                backoff[entry.code] = entry.value;
            const std::vector<std::int16_t>& lower = tables_[n - 2];
            const std::uint32_t lowerCodes = NGramCodes(n - 1);
            // For n = 3, a context of first * kModelLetters + second gives shorter = second *
            // kModelLetters.
            for (std::uint32_t context = 0; context < lowerCodes; ++context) {
                // The last n-2 letters of the context followed by each letter.
                const std::uint32_t shorter = context % NGramCodes(n - 2) * kModelLetters;
                std::int16_t* row = &table[context * kModelLetters];
                // The sum is formed in int and clamped: -30000 + -5000 becomes -32768 instead of
                // wrapping to a positive value.
                for (int letter = 0; letter < kModelLetters; ++letter)
                    row[letter] = static_cast<std::int16_t>(
                        std::max(INT16_MIN, lower[shorter + letter] + backoff[context]));
            }
        }
        for (const NGramEntry& entry : model.logProbabilities[n - 1])
            table[entry.code] = entry.value;
    }
}
