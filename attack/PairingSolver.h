#pragma once

#include "LanguageModel.h"
#include "Pairing.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct SolverOptions {
    // The search stops at whichever comes first: the time cap, the restart cap (0: none), or
    // `agreements` independent climbs from fresh random keys ending on the best pairing found.
    double seconds = 1.0;
    int maxRestarts = 0;
    int agreements = 5;
    // Threads climbing side by side; 0 for one per core.
    int threads = 1;
    std::uint64_t seed = 1;
    // The result is sure when the best pairing scores at least this many nats above every
    // other one found and every pairing one move away from it (that decode at least 5 % of
    // the letters otherwise); below 40 letters the gap grows as (40 / letters)^5, since in a
    // short text a wrong answer scores high more often.
    double sureGap = 2.5;
};

struct SolverCandidate {
    Pairing pairing{};
    // The log-probability of the decoded text, in nats; below 70 letters under the 6-gram
    // layer, plus half the score of the words it reads as (WordScore).
    double score = 0;
};

struct SolverResult {
    // The best pairings found, best first (at least one for a non-empty text). Pairs that the
    // text does not decide are made in a fixed way (CanonicalPairing).
    std::vector<SolverCandidate> candidates;
    LetterSet present{}; // the letters of the cipher text
    double gap = 0;      // nats between the best and the runner-up
    // Whether the best decoding scores as German text does, per letter; random letters or
    // another language under the best key found do not.
    bool readsAsGerman = false;
    bool sure = false;   // reads as German, and the gap is wide enough
    int restarts = 0;    // climbs from fresh random keys that the result rests on
    bool agreed = false; // whether it stopped on agreement
};

// Recovers the pairing of a clean cipher text (capitals A-Z). For a seed and a restart cap
// that end the search before the time cap, the result is the same whatever the thread count.
SolverResult SolvePairing(std::string_view cipherText, const LanguageModel& model,
                          const SolverOptions& options);
