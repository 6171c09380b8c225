#pragma once

#include "LanguageModel.h"
#include "Pairing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The part of the model that scores a clean text: the model of texts with word breaks where it
// keeps any break or in-word mark.
inline ModelParts ModelPartFor(std::string_view cleanText) {
    return std::any_of(cleanText.begin(), cleanText.end(), IsBreakOrMark) ? kBreakModel
                                                                          : kLetterModel;
}

// A clean cipher text as its own n-grams, for scoring decodings without walking the text: every
// distinct 5-gram with its count, and the first four letters as the n-grams of order 1-4 that
// open the text. The score of a pairing is the log-probability of the decoded text under the
// model; a change of a few letters' partners touches only the n-grams holding them. A text that
// keeps its word breaks (kWordBreak between words, kInWordMark within them) is scored so under
// the model of such texts: its n-grams are of letters, breaks and marks, and a break or a mark
// stays one under every pairing.
class TextNGrams {
public:
    // With mostFiveGrams, only that many of the most frequent 5-grams: on a long text the
    // search needs no more to find its way, and each move costs less. Throws std::logic_error
    // when the model does not hold the part that scores the text.
    TextNGrams(std::string_view cleanText, const LanguageModel& model,
               std::size_t mostFiveGrams = SIZE_MAX);

    // The log-probability of the text decoded with pairing, in units of 1 / kLogScale nat.
    std::int64_t Score(const Pairing& pairing) const;

    // The score of each n-gram (count times log-probability) under pairing.
    void ScoreEach(const Pairing& pairing, std::vector<std::int64_t>& scores) const;

    // The n-grams that hold any of the cipher letters in mask (bit x for letter x), each once.
    void NGramsWith(std::uint32_t mask, std::vector<std::uint32_t>& out) const;

    std::int64_t ScoreOf(std::uint32_t ngram, const Pairing& pairing) const;

    // Whether the text keeps its word breaks.
    bool Breaks() const { return breaks_; }

    std::size_t size() const { return grams_.size(); }
    // Whether 5-grams were left out for mostFiveGrams.
    bool Shortened() const { return shortened_; }
    // The share of the text that is evidence of its own: its distinct runs of 8 symbols, and the
    // symbols before the first, of its symbols (letters, breaks and marks); 1 where no run
    // repeats. A text that repeats itself scores each repeat again, but tells no more.
    double DistinctShare() const { return distinctShare_; }
    const LetterSet& Letters() const { return letters_; }

private:
    struct Gram {
        std::uint8_t letters[kModelOrder];
        std::uint8_t order;
        std::uint32_t mask; // the letters it holds
        std::int32_t count;
    };
    const LanguageModel& model_;
    std::vector<Gram> grams_;
    LetterSet letters_{};
    bool breaks_ = false;
    bool shortened_ = false;
    double distinctShare_ = 1;
    std::vector<std::uint32_t> withLetter_[26];
};
