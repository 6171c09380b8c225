#pragma once

#include "LanguageModelTerms.h"
#include "Text.h"
#include "WordCounts.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A list of German words from outside the documents, as the model's words read them: each entry
// clean (Größe as GROESZE) and with its in-word marks (GR*E), an entry that is not one word left
// out. A ranked list holds the most frequent word first.
struct WordList {
    std::string name;
    bool ranked = true;
    std::vector<Text> clean, broken;
};

// The list in a file that holds a JSON array of strings in UTF-8; nothing when it cannot be read
// or is no such array.
std::optional<WordList> ReadWordList(const std::string& path, bool ranked);

// A share for each word of a form, summing to one.
using WordShares = std::unordered_map<Text, double>;

// The shares of a list's words: by Zipf's law, rank r's share in proportion to r^-exponent, or
// for an unranked list the same for each.
WordShares ListShares(const std::vector<Text>& words, bool ranked, double exponent);

// How the words of the documents and the lists mix: the lists' Zipf exponent and each list's
// weight, the documents' words taking the rest.
struct WordListFit {
    double exponent = 1;
    std::vector<double> weights;
    // Each source's mean log-probability of its development words, alone and with the lists.
    std::vector<double> aloneMeanLogs, meanLogs;
};

// The exponent and weights under which the development documents' words (devCounts, one map
// for each source) are likeliest, summed over the sources each as its mean over its words, and
// no source's less likely than under the documents' words alone. A word's probability is its
// share in the mixture, or where that is less the cost of its letters as words unknown
// (kUnknownLetterLog each, as the solver's word score reads them).
WordListFit FitWordLists(const WordShares& documents, const std::vector<WordList>& lists,
                         std::vector<Text> WordList::*form,
                         const std::vector<const WordCountMap*>& devCounts);

// The words of the mixture with the log of their share, in alphabetical order: the documents'
// words, and of the lists' other words the `most` that gain the most where they are read (their
// share times the log of their share over the cost of their letters unknown). A word above
// kLongestWord, or whose share is below that cost, which the word score would never take it
// at, is left out.
std::vector<WordEntry> MixedWordEntries(const WordShares& documents,
                                        const std::vector<WordList>& lists,
                                        std::vector<Text> WordList::*form, const WordListFit& fit,
                                        std::size_t most);

// The shares of model words as the builder wrote them (their logs).
WordShares SharesOf(const std::vector<WordEntry>& words);
