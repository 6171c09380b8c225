#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The terms the letter model is written in, shared by the model, its file, its builder and the
// scores. Letters are 0..25 for A-Z; an n-gram's code is its letters as a number to base 26, the
// first letter the most significant. The model has orders 1 to kModelOrder, and a layer of
// kTopOrder above them for ranking the best candidates again.
inline constexpr int kModelOrder = 5;
inline constexpr int kTopOrder = kModelOrder + 1;
inline constexpr int kModelLetters = 26;
// Log-probabilities in natural units times kLogScale, rounded, as 16-bit integers.
inline constexpr double kLogScale = 1024.0;

// A text that keeps its word breaks has a model of its own, over the letters, the break and
// the mark of a letter outside A-Z within a word (WordsOfText), whose symbols are 0..25 for
// A-Z, kBreakSymbol and kInWordSymbol; its codes go to base kBreakSymbols.
inline constexpr int kBreakSymbol = kModelLetters;
inline constexpr int kInWordSymbol = kModelLetters + 1;
inline constexpr int kBreakSymbols = kModelLetters + 2;

// symbols^n: 26^n for the letter model.
constexpr std::uint32_t NGramCodes(int order, int symbols = kModelLetters) {
    std::uint32_t codes = 1;
    for (int k = 0; k < order; ++k)
        codes *= std::uint32_t(symbols);
    return codes;
}

// A text read symbol by symbol: the code of its last `order` symbols once the next one is read,
// from the code before it. Read from 0, the code is that of all the symbols so far while there
// are fewer than `order`.
constexpr std::uint32_t NextCode(std::uint32_t code, int order, int symbol,
                                 int symbols = kModelLetters) {
    return code % NGramCodes(order - 1, symbols) * std::uint32_t(symbols) + std::uint32_t(symbol);
}

// Where the row of the order below starts for the context of an n-gram (its first n - 1
// symbols): the code of the context's last n - 2 symbols followed by symbol 0, the row that an
// n-gram of this context not listed backs off to (0 for n = 1, whose context is empty).
constexpr std::uint32_t ShorterContextRow(std::uint32_t context, int n,
                                          int symbols = kModelLetters) {
    return n == 1 ? 0 : context % NGramCodes(n - 2, symbols) * std::uint32_t(symbols);
}

// An n-gram and its value: a log-probability or a back-off weight.
struct NGramEntry {
    std::uint32_t code = 0;
    std::int16_t value = 0;
    bool operator==(const NGramEntry&) const = default;
};

// A German word as clean capitals, with the log of its share of the training text's words.
struct WordEntry {
    std::string letters;
    std::int16_t value = 0;
    bool operator==(const WordEntry&) const = default;
};
inline constexpr std::size_t kLongestWord = 24;

// What stands between two words of a text that keeps its word breaks, and for the letters
// outside A-Z within a word (an umlaut, ß).
inline constexpr char kWordBreak = ' ';
inline constexpr char kInWordMark = '*';

// Whether a byte of a text with word breaks is one of the two that are no letter.
constexpr bool IsBreakOrMark(char c) {
    return c == kWordBreak || c == kInWordMark;
}

// The text that the model of texts with word breaks reads: a text of whole words, with a break
// before the first and after the last.
inline std::string BreakModelText(std::string_view words) {
    std::string text(1, kWordBreak);
    text.append(words).push_back(kWordBreak);
    return text;
}

// The symbol of a capital, a word break or an in-word mark.
constexpr int SymbolOf(char c) {
    return c == kWordBreak ? kBreakSymbol : c == kInWordMark ? kInWordSymbol : c - 'A';
}
