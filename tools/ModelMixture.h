#pragma once

#include "KneserNey.h"
#include "Text.h"

#include <array>
#include <cstdint>
#include <vector>

// A mixture of models, the probability of each letter the sum of theirs, each with its say in
// the context (MixedProbability), written as one model of the same form: the n-grams that any
// of them lists, with their mixed probabilities, and for each context the back-off weight that
// makes its probabilities add up to one.
class ModelMixture {
public:
    // documents: the training documents of all the models to be added, whose 6-grams the
    // mixture lists. The models are over so many symbols (those of kBreakSymbols have no
    // 6-grams).
    explicit ModelMixture(const std::vector<const std::vector<Text>*>& documents,
                          int symbols = kModelLetters);

    // Adds a model with its weight.
    void Add(const FullLanguageModel& model, double weight);

    // The mixture, without its words; the letter counts are the letters of all the models,
    // each model's counting as much as its weight says.
    SparseLanguageModel Mixed() const;

private:
    int symbols_;
    // Each order's probabilities, each times its model's say, and the says of each context.
    std::array<std::vector<double>, kModelOrder> probabilities_, says_;
    std::array<std::vector<bool>, kModelOrder> listed_;
    std::array<std::vector<double>, kModelOrder - 1> startProbabilities_;
    std::array<std::vector<bool>, kModelOrder - 1> startListed_;
    std::vector<std::uint32_t> sixGrams_;
    std::vector<double> sixProbabilities_, sixSays_;
    std::array<double, kModelLetters> letterShares_{};
    double said_ = 0, letters_ = 0;
};
