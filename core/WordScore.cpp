/*
 * Finds the best cut of the text by dynamic programming over its prefixes, trying each known word
 * that could end at each position.
 */
#include "WordScore.h"

#include <algorithm>
#include <string>
#include <vector>

std::int64_t WordScore(std::string_view text, const LanguageModel& model) {
    // best[i]: the best score of the first i letters.
    std::vector<std::int64_t> best(text.size() + 1, 0);
    std::string word;
    for (std::size_t end = 1; end <= text.size(); ++end) {
        // Leaving the last letter uncovered gives each prefix a score even where no word ends
        // there.
        best[end] = best[end - 1] + kUnknownLetterLog;
        for (std::size_t length = 1; length <= std::min(end, kLongestWord); ++length) {
            word.assign(text.substr(end - length, length));
            if (const std::optional<int> log = model.WordLogProbability(word))
                best[end] = std::max(best[end], best[end - length] + *log);
        }
    }
    return best.back();
}
