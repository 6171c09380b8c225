#pragma once

#include "LanguageModelFile.h"
#include "Text.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A model with every probability worked out, for mixing it with others: the model as its file
// holds it, and the probability of every n-gram it scores.
struct FullLanguageModel {
    // kModelLetters, or kBreakSymbols for the model of texts with word breaks.
    int symbols = kModelLetters;
    SparseLanguageModel sparse;
    // The symbols of the documents it was built from.
    std::uint64_t symbolCount = 0;
    // [n - 1]: P(last letter | the others) of every n-gram of order n, listed or not.
    std::array<std::vector<double>, kModelOrder> probabilities;
    // [n - 1]: the same for the n-th letter of a text.
    std::array<std::vector<double>, kModelOrder - 1> startProbabilities;
    // The 6-grams seen with their probability, their contexts with their back-off weight, and
    // the 5-gram order of continuation counts the unseen 6-grams of those contexts back off to.
    std::unordered_map<std::uint32_t, double> sixProbabilities, sixBackoffs;
    std::vector<double> continuationFive;
    // [n - 1]: how often each n-gram occurs in the documents.
    std::array<std::vector<std::uint32_t>, kModelOrder> occurrences;

    // The probability of a 6-gram's last letter given the five before it.
    double SixGramProbability(std::uint32_t code) const;
    // The probability of a text's letter at position (from 0) given those before it, code
    // holding it and the letters before it as the last of its digits.
    double LetterProbability(std::size_t position, std::uint32_t code) const;
    // How often the context of an n-gram of order 1-6 (its first n-1 letters) occurs: how much
    // the model has seen of what follows it.
    double ContextOccurrences(int order, std::uint32_t context) const;
    // The same for the context LetterProbability reads the letter in.
    double LetterContextOccurrences(std::size_t position, std::uint32_t code) const;
};

// A natural log as the model file holds it: times kLogScale, rounded, at most 0.
std::int16_t Quantised(double logValue);

// The interpolated modified Kneser-Ney model of order kModelOrder over the documents, each a
// clean text of capitals A-Z, with a 6-gram layer over it; n-grams never cross from one
// document into the next. With kBreakSymbols, the documents keep their word breaks
// (kWordBreak), which are a symbol of the model, and it has no 6-gram layer.
FullLanguageModel BuildFullKneserNeyModel(const std::vector<Text>& documents,
                                          int symbols = kModelLetters);
SparseLanguageModel BuildKneserNeyModel(const std::vector<Text>& documents);

// Puts the orders of a model over kBreakSymbols into model as its model of texts with word
// breaks.
void TakeBreakModel(SparseLanguageModel& model, const SparseLanguageModel& breaks);
