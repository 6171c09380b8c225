#pragma once

#include "LanguageModelTerms.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The German letter model as the model file holds it: for each order n = 1..5 the n-grams of
// capitals seen in training with their smoothed log-probability of the last letter given the
// others, and the contexts with their back-off weight. An n-gram not listed takes the weight of
// its context plus the log-probability of its last n-1 letters.
struct SparseLanguageModel {
    // How often each letter occurs in the training text, for the letter statistics.
    std::array<std::uint64_t, kModelLetters> letterCounts{};
    // [n - 1]: the n-grams seen, in increasing code order, with log P(last letter | the others).
    std::array<std::vector<NGramEntry>, kModelOrder> logProbabilities;
    // [n - 1]: the contexts of n-grams (n - 1 letters) seen, in increasing code order, with the
    // log of their back-off weight; [0] stays empty.
    std::array<std::vector<NGramEntry>, kModelOrder> logBackoffs;
    // The same for the first letters of a text, orders 1 to 4, from plain counts where the
    // lists above count how many letters precede an n-gram (Kneser-Ney's lower orders); an
    // n-gram not listed backs off to the order below in the lists above.
    std::array<std::vector<NGramEntry>, kModelOrder - 1> startLogProbabilities;
    std::array<std::vector<NGramEntry>, kModelOrder - 1> startLogBackoffs;
    // The frequent words, for telling apart the best candidates of a short text.
    std::vector<WordEntry> words;
    // A 6-gram layer, for ranking the best candidates again: the 6-grams seen with log P(last
    // letter | the five before), and their 5-letter contexts with the log of their back-off
    // weight to a 5-gram order of continuation counts, which is not stored: an unlisted 6-gram
    // takes that weight plus the 5-gram list above (unlisted contexts: a weight of 1).
    std::vector<NGramEntry> sixLogProbabilities;
    std::vector<NGramEntry> sixLogBackoffs;
    bool operator==(const SparseLanguageModel&) const = default;
};

// A model file that is missing, damaged or not ours.
class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: a header with its kind, version, payload length and checksum, then the
// payload with the codes of each list delta-coded.
std::string SerializeLanguageModel(const SparseLanguageModel& model);

// The payload behind a header with its kind, version, length and checksum: the file.
std::string WrapModelPayload(std::string_view payload);

// The model the bytes hold; throws ModelFileError when they are not a whole, intact model file
// of this version.
SparseLanguageModel ParseLanguageModel(std::string_view bytes);

// The model in the file at path; throws ModelFileError naming the reason when it cannot be read
// or parsed.
SparseLanguageModel ReadLanguageModelFile(const std::string& path);
