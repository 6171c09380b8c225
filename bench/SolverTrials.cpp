#include "SolverTrials.h"

#include "LanguageModelTerms.h"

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

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}
