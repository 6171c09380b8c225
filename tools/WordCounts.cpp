/*
 * Adds up words in maps that the caller keeps, so counts can grow over several calls, and turns
 * finished maps into a sorted list of words with scaled logarithms of their shares. The single-map
 * FrequentWords is the mixture of one map with weight 1.
 */
#include "WordCounts.h"

#include "TextCleaning.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes an unsigned char because a plain char may be signed and would then not equal 0xC4 and the
// like.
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

void CountBrokenWords(std::string_view words, WordCountMap& counts) {
    for (std::size_t start = 0; start < words.size();) {
        // At the last word min turns npos into the size, and start then passes the end. Two breaks
        // in a row give an empty run, which is not counted.
        const std::size_t end = std::min(words.find(kWordBreak, start), words.size());
        if (end > start)
            ++counts[Text(words.substr(start, end - start))];
        start = end + 1;
    }
}

std::vector<WordEntry> FrequentWords(const WordCountMap& counts, std::uint64_t fewest) {
    return FrequentWords({&counts}, {1.0}, fewest);
}

std::vector<WordEntry> FrequentWords(const std::vector<const WordCountMap*>& counts,
                                     const std::vector<double>& weights, std::uint64_t fewest) {
    std::vector<double> totals;
    WordCountMap together;
    for (const WordCountMap* each : counts) {
        double total = 0;
        for (const auto& [word, count] : *each) {
            // Rare and overlong words count here too, so leaving them out of the list does not
            // raise the shares of the others.
            total += double(count);
            together[word] += count;
        }
        totals.push_back(total);
    }
    std::vector<WordEntry> words;
    for (const auto& [word, count] : together) {
        if (count < fewest || word.size() > kLongestWord)
            continue;
        double share = 0;
        // A word absent from one map adds nothing there, and the zero total of an empty map is not
        // divided by. With weights of 0.5 each, 2 of 100 in one map and none in the other give
        // 0.01.
        for (std::size_t k = 0; k < counts.size(); ++k)
            if (const auto found = counts[k]->find(word); found != counts[k]->end())
                share += weights[k] * double(found->second) / totals[k];
        words.push_back({word, static_cast<std::int16_t>(
                                   std::max(-32768.0, std::round(std::log(share) * kLogScale)))});
    }
    std::sort(words.begin(), words.end(),
              [](const WordEntry& x, const WordEntry& y) { return x.letters < y.letters; });
    return words;
}
