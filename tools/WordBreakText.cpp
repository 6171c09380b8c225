/*
 * Remembers a gap instead of writing it at once: the break goes out just before the next letter,
 * so a gap at either end leaves none.
 */
#include "WordBreakText.h"

#include "LanguageModelTerms.h"

Text WordBreakText(std::string_view text) {
    Text out;
    bool broken = false;
    for (const char c : text) {
        const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        if (!upper && !lower) {
            broken = !out.empty();
            continue;
        }
        if (broken)
            out.push_back(kWordBreak);
        broken = false;
        out.push_back(lower ? char(c - 'a' + 'A') : c);
    }
    return out;
}
