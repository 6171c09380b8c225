#pragma once

#include <cstddef>
#include <vector>

// In the mixture of models the builder writes, each model's say in a context is its weight
// times how often it has seen that context, plus kContextPrior: a model speaks most where it
// has seen most, so that a source's everyday contexts are not outvoted by another source that
// merely has more text, while the contexts it lacks are filled in from the others.
inline constexpr double kContextPrior = 1.0;

// A mixed probability: probabilities[m] is model m's, contexts[m] how often it saw the context.
double MixedProbability(const std::vector<double>& weights, const float* probabilities,
                        const float* contexts);

// What each model says of each letter of a text: its probability, and how often the model saw
// the letter's context.
struct LetterEvidence {
    std::vector<float> probabilities, contexts;
};

// Bits per letter of each source's text under the mixture with these weights; the text holds
// the sources one after another, letters[s] letters of source s.
std::vector<double> CrossEntropies(const std::vector<LetterEvidence>& models,
                                   const std::vector<double>& weights,
                                   const std::vector<std::size_t>& letters);

// Weights under which no source's text scores worse than under the first model alone. From
// the first model alone, each step goes the way that most improves the source it improves
// least, at first order, and as far as it leaves no source worse than before the step, until
// no step improves them all. The weights add up to one.
std::vector<double> FitMixtureWeights(const std::vector<LetterEvidence>& models,
                                      const std::vector<std::size_t>& letters);
