#pragma once

#include "LanguageModelTerms.h"
#include "Text.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// Counts the words of a Windows-1252 text, each cleaned as the program cleans (so "Größe"
// counts as "GROESZE"): runs of letters, umlauts and ß.
void CountWords(std::string_view text, std::unordered_map<Text, std::uint64_t>& counts);

using WordCountMap = std::unordered_map<Text, std::uint64_t>;

// Counts the words of a text with word breaks (WordsOfText): the runs between its breaks, their
// in-word marks in them.
void CountBrokenWords(std::string_view words, WordCountMap& counts);

// The words counted at least `fewest` times and no longer than kLongestWord, in alphabetical
// order, with the log of their share of all the words counted.
std::vector<WordEntry> FrequentWords(const WordCountMap& counts, std::uint64_t fewest);

// The same over several counts, mixed: a word's share is the weighted sum of its share in each,
// and `fewest` counts its occurrences in all of them together.
std::vector<WordEntry> FrequentWords(const std::vector<const WordCountMap*>& counts,
                                     const std::vector<double>& weights, std::uint64_t fewest);
