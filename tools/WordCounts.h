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

// The words counted at least `fewest` times and no longer than kLongestWord, in alphabetical
// order, with the log of their share of all the words counted.
std::vector<WordEntry> FrequentWords(const std::unordered_map<Text, std::uint64_t>& counts,
                                     std::uint64_t fewest);
