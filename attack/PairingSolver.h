#pragma once

#include "LanguageModel.h"
#include "Pairing.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

struct SolverOptions {
    // The search stops at whichever comes first: the time cap, the restart cap (0: none), or
    // `agreements` independent climbs from fresh random keys ending on the best pairing found,
    // where that makes the result sure; while it is not, the search goes on to a cap.
    double seconds = 1.0;
    int maxRestarts = 0;
    int agreements = 5;
    // Threads climbing side by side; 0 for one per core the process may run on.
    int threads = 1;
    std::uint64_t seed = 1;
    // The keys searched keep one of these sets of fixed pairs (CribPlaces::Placings); with none,
    // every key is searched.
    std::vector<FixedPairs> placings;
    // Set from another thread, it ends the search as the time cap would.
    const std::atomic<bool>* cancel = nullptr;
    // Searching on: the pairings an earlier search of the same text found count as optima of
    // this one, whose climbs start from the random keys after the earlier search's restarts.
    std::vector<Pairing> earlier;
    int firstRestart = 0;
};

struct SolverCandidate {
    Pairing pairing{};
    // The log-probability of the decoded text, in nats; below 70 letters half under the 6-gram
    // layer and half under the 5-grams, plus half the score of the words it reads as
    // (WordScore). A text with word breaks scores under the model of such texts, below 70
    // letters plus half the score of its words (WholeWordScore).
    double score = 0;
};

// A pair of the best pairing, and the best other candidate that reads its letters otherwise.
struct PairMargin {
    int letter = 0, partner = 0; // the pair, letter < partner
    double margin = 0;           // nats the best pairing scores above `other`
    SolverCandidate other;
};

// The gap of a result with no other candidate.
inline constexpr double kNoRivalGap = 1e9;

struct SolverResult {
    // The best pairings found, best first (at least one for a non-empty text). Pairs that the
    // text does not decide are made in a fixed way (CanonicalPairing).
    std::vector<SolverCandidate> candidates;
    LetterSet present{}; // the letters of the cipher text
    double gap = 0;      // the first candidate's score minus the second's
    // Each pair that the text decides and another candidate reads otherwise, with its margin, in
    // the order of their letters.
    std::vector<PairMargin> margins;
    // Those of them whose margin is below SureMargin: the text may read as well otherwise there.
    std::vector<PairMargin> uncertain;
    // Whether the best decoding scores as German text does, per letter; random letters or
    // another language under the best key found do not.
    bool readsAsGerman = false;
    // Reads as German, no pair is uncertain, the search agreed, and the text holds enough that
    // differs: a text that repeats itself is judged by its distinct runs
    // (TextNGrams::DistinctShare), not its length.
    bool sure = false;
    int restarts = 0;    // climbs from fresh random keys that the result rests on
    bool agreed = false; // whether enough climbs ended on the best pairing found
};

// The least margin, in nats, by which the best pairing of a text of so many letters must score
// above every other candidate that reads a pair otherwise for that pair to be certain, where
// the pair's two letters occur so many times in the text. Chosen on the dev split of the
// held-out documents of every source of the model (bench/README.md).
double SureMargin(double letters, int occurrences);

// The same for a text that keeps its word breaks.
double BreakSureMargin(double letters);

// Recovers the pairing of a clean cipher text: capitals A-Z, or, for a text that keeps its word
// breaks, words of capitals and in-word marks (WordsOfText) with one space (kWordBreak) between
// each two. For a seed and a restart cap that end the search before the time cap, the result is
// the same whatever the thread count.
SolverResult SolvePairing(std::string_view cipherText, const LanguageModel& model,
                          const SolverOptions& options);
