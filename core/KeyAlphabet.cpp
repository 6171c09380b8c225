/*
 * Joins, draws and checks key alphabets. The checks share one pass of letter counts, from which a
 * test picks letters in alphabetical order.
 */
#include "KeyAlphabet.h"

#include "LetterCounts.h"

Text JoinHalves(const Text& top, const Text& bottom) {
    return top + bottom;
}

Text RandomAlphabet(const RandomDraw& random) {
    Text result;
    result.reserve(kAlphabetLength);
    bool taken[kAlphabetLength] = {};
    // Drawing again after a repeat keeps every free letter equally likely. The last letter alone
    // takes 26 draws on average, the whole alphabet about 100.
    while (result.size() < kAlphabetLength) {
        const int candidate = random(kAlphabetLength);
        if (!taken[candidate]) {
            taken[candidate] = true;
            result.push_back(static_cast<char>('A' + candidate));
        }
    }
    return result;
}

namespace {

template <typename Test> Text LettersWhere(std::string_view key, Test test) {
    const LetterCounts counts = CountLetters(key);
    Text letters;
    for (int k = 0; k < kAlphabetLength; ++k)
        if (test(counts[static_cast<std::size_t>(k)]))
            letters.push_back(static_cast<char>('A' + k));
    return letters;
}

} // namespace

// With 26 characters and none of the 26 letters missing, no place is left for a repeat.
bool IsProperKey(std::string_view key) {
    return key.size() == kAlphabetLength && MissingLetters(key).empty();
}

Text MissingLetters(std::string_view key) {
    return LettersWhere(key, [](std::uint64_t count) { return count == 0; });
}

Text RepeatedLetters(std::string_view key) {
    return LettersWhere(key, [](std::uint64_t count) { return count > 1; });
}
