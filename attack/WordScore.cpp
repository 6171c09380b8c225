/*
 * Scores a text without word breaks by dynamic programming over its cuts, and one with breaks by a
 * single lookup per word; both add up logs, so the higher sum is the likelier reading.
 */
#include "WordScore.h"

#include <algorithm>
#include <vector>

std::int64_t WordScore(std::string_view text, const LanguageModel& model) {
    // best[i]: the best score of the first i letters, final once every cut before i is counted.
    std::vector<std::int64_t> best(text.size() + 1, INT64_MIN);
    best[0] = 0;
    for (std::size_t end = 1; end <= std::min(text.size(), kLongestWord); ++end)
        if (const std::optional<int> share = model.SuffixShare(text.substr(0, end)))
            best[end] = *share;
    for (std::size_t start = 0; start < text.size(); ++start) {
        // Reaches each place from the one before, so best[start] is a real score once it is read
        // and no negative log is added to INT64_MIN, which would overflow.
        best[start + 1] = std::max(best[start + 1], best[start] + kUnknownLetterLog);
        model.WordsStarting(text.substr(start), [&](std::size_t length, int log) {
            best[start + length] = std::max(best[start + length], best[start] + log);
        });
    }
    std::int64_t score = best.back();
    // Tries each tail of at most kLongestWord letters as the start of a word that the text cuts
    // off.
    for (std::size_t start = text.size() - std::min(text.size(), kLongestWord); start < text.size();
         ++start)
        if (const std::optional<int> share = model.PrefixShare(text.substr(start)))
            score = std::max(score, best[start] + *share);
    return score;
}

std::int64_t WholeWordScore(std::string_view words, const LanguageModel& model) {
    std::int64_t score = 0;
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find(kWordBreak, start), words.size());
        const std::string_view word = words.substr(start, end - start);
        // In-word marks cost nothing: GR*E, if unknown, counts 3 letters and adds 3 *
        // kUnknownLetterLog.
        const int letters =
            int(word.size() - std::size_t(std::count(word.begin(), word.end(), kInWordMark)));
        score += model.BreakWordLogProbability(word).value_or(kUnknownLetterLog * letters);
        start = end + 1;
    }
    return score;
}
