#include "KeyAlphabet.h"

#include <array>

Text JoinHalves(const Text& top, const Text& bottom) {
    return top + bottom;
}

Text RandomAlphabet(const RandomDraw& random) {
    Text result;
    result.reserve(kAlphabetLength);
    bool taken[kAlphabetLength] = {};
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

// How often the key holds each of A-Z.
std::array<int, kAlphabetLength> LetterCounts(std::string_view key) {
    std::array<int, kAlphabetLength> counts{};
    for (const char c : key)
        if (c >= 'A' && c <= 'Z')
            ++counts[static_cast<std::size_t>(c - 'A')];
    return counts;
}

template <typename Test> Text LettersWhere(std::string_view key, Test test) {
    const auto counts = LetterCounts(key);
    Text letters;
    for (int k = 0; k < kAlphabetLength; ++k)
        if (test(counts[static_cast<std::size_t>(k)]))
            letters.push_back(static_cast<char>('A' + k));
    return letters;
}

} // namespace

bool IsProperKey(std::string_view key) {
    return key.size() == kAlphabetLength && MissingLetters(key).empty();
}

Text MissingLetters(std::string_view key) {
    return LettersWhere(key, [](int count) { return count == 0; });
}

Text RepeatedLetters(std::string_view key) {
    return LettersWhere(key, [](int count) { return count > 1; });
}
