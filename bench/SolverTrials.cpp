#include "SolverTrials.h"

#include "LanguageModelTerms.h"
#include "LetterCounts.h"

#include <cstdio>

double RightShare(const Text& found, const Text& plain) {
    std::size_t right = 0, letters = 0;
    for (std::size_t k = 0; k < plain.size(); ++k)
        if (!IsBreakOrMark(plain[k])) {
            ++letters;
            right += found[k] == plain[k];
        }
    return double(right) / double(letters);
}

std::string MarginsText(const SolverResult& result, const Text& cipher) {
    const LetterCounts counts = CountLetters(cipher);
    std::string text;
    for (const PairMargin& pair : result.margins) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(counts[pair.letter] + counts[pair.partner]) + ":" +
                std::to_string(pair.margin);
    }
    return text;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

std::string SourceName(const std::string& source, const std::set<std::string>& unseen) {
    return unseen.count(source) ? source + " (" + kNotTrainedOn + ")" : source;
}
