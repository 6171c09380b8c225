#include "WordCounts.h"

#include "TextCleaning.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsWordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC4 || c == 0xD6 ||
           c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}

} // namespace

void CountWords(std::string_view text, std::unordered_map<Text, std::uint64_t>& counts) {
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && !IsWordByte(static_cast<unsigned char>(text[k])))
            ++k;
        const std::size_t start = k;
        while (k < text.size() && IsWordByte(static_cast<unsigned char>(text[k])))
            ++k;
        if (k > start)
            ++counts[CleanInputText(text.substr(start, k - start))];
    }
}

std::vector<WordEntry> FrequentWords(const std::unordered_map<Text, std::uint64_t>& counts,
                                     std::uint64_t fewest) {
    double total = 0;
    for (const auto& [word, count] : counts)
        total += double(count);
    std::vector<WordEntry> words;
    for (const auto& [word, count] : counts)
        if (count >= fewest && word.size() <= kLongestWord)
            words.push_back(
                {word, static_cast<std::int16_t>(
                           std::max(-32768.0, std::round(std::log(count / total) * kLogScale)))});
    std::sort(words.begin(), words.end(),
              [](const WordEntry& x, const WordEntry& y) { return x.letters < y.letters; });
    return words;
}
