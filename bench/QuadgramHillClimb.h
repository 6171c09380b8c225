#pragma once

#include "Text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The method that general substitution solvers use, to compare with: joint quadgram fitness
// (log10 of each quadgram's share of the training text, a floor for those never seen) and plain
// hill climbing over all 26! keys, swapping two letters, restarting from a random key at every
// local optimum, until the time is up.
class QuadgramFitness {
public:
    // From clean training documents, one a line.
    explicit QuadgramFitness(const std::vector<Text>& documents);

    double Score(std::string_view letters) const; // letters 0..25

private:
    std::vector<float> table_;
};

// The plain text the climb finds for a clean cipher text within seconds.
Text QuadgramHillClimb(std::string_view cipherText, const QuadgramFitness& fitness, double seconds,
                       std::uint64_t seed);
