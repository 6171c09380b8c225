/*
 * Tallies capitals in one pass, 'A' in slot 0 through 'Z' in slot 25.
 */
#include "LetterCounts.h"

LetterCounts CountLetters(std::string_view text) {
    LetterCounts counts{};
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            ++counts[c - 'A'];
    return counts;
}
