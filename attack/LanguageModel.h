#pragma once

#include "CodeList.h"
#include "LanguageModelFile.h"
#include "ValueLevels.h"
#include "WordTree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The letter model in the form the solver scores with, read in place from the model file: for
// every n-gram of order 1..5 the log-probability of its last letter given the others, in units
// of 1 / kLogScale nat, as the nearest of its table's levels. It holds the parts it was opened
// with, the letter model, the model of texts with word breaks or both; the look-ups of a part it
// does not hold must not be made. Copies share the file's bytes.
class LanguageModel {
public:
    // The parts of the model in the file at path, mapped; throws ModelFileError naming the
    // reason when the file is missing or not a model file of this version, or a section of
    // these parts is damaged. The sections of the other part are not read.
    static LanguageModel Open(const std::string& path, ModelParts parts = kWholeModel);

    // The model a file's bytes hold, copied; throws ModelFileError as Open does.
    static LanguageModel FromBytes(std::string_view bytes, ModelParts parts = kWholeModel);

    // The model as the builder makes it, laid out as its file would be.
    explicit LanguageModel(const SparseLanguageModel& model);

    // The parts of the model in the sections of a file, whose checksums the caller has checked
    // or not; throws ModelFileError when their layout is not a model's. keep holds the
    // sections' bytes.
    LanguageModel(const ModelFileSections& sections, std::shared_ptr<const void> keep,
                  ModelParts parts = kWholeModel);

    ModelParts Parts() const { return parts_; }

    int LogProbability(int order, std::uint32_t code) const {
        if (order == kModelOrder)
            return levels_[kOrderLevels + kModelOrder - 1]
                          [topRows_[TopRow(topIndex_, code / kModelLetters) * kModelLetters +
                                    code % kModelLetters]];
        return levels_[kOrderLevels + order - 1][tables_[order - 1][code]];
    }

    // The same for an n-gram of order 1-4 that opens a text: its last letter is the text's
    // n-th, whose probability the plain counts give better than Kneser-Ney's lower orders.
    int StartLogProbability(int order, std::uint32_t code) const {
        return levels_[kStartLevels + order - 1][startTables_[order - 1][code]];
    }

    // A letter of a text after the order - 1 letters before it, order 1..kModelOrder: an n-gram
    // shorter than the model's order can only open the text, so it takes the start tables.
    int LetterLogProbability(int order, std::uint32_t code) const {
        return order < kModelOrder ? StartLogProbability(order, code) : LogProbability(order, code);
    }

    // The same under the model of texts with word breaks, whose codes go to base kBreakSymbols:
    // the text it reads (BreakModelText) opens with a break, so that its first symbols are read
    // as a word's first letters.
    int BreakLetterLogProbability(int order, std::uint32_t code) const {
        if (order < kModelOrder)
            return breakLevels_[kBreakStartLevels + order - 1][breakStartTables_[order - 1][code]];
        return breakLevels_[kBreakTopLevels]
                           [breakTopRows_[TopRow(breakTopIndex_, code / kBreakSymbols) *
                                              kBreakSymbols +
                                          code % kBreakSymbols]];
    }

    // The same for a 6-gram, from the 6-gram layer, backing off to the 5-grams.
    int SixGramLogProbability(std::uint32_t code) const {
        if (const std::optional<int> found = six_.Find(code))
            return *found;
        return sixBackoffs_.Find(code / kModelLetters).value_or(0) +
               LogProbability(kModelOrder, code % NGramCodes(kModelOrder));
    }

    // The log-probability of a clean text (capitals A-Z) under the 6-gram layer, its first
    // letters as TextNGrams scores them.
    std::int64_t TopOrderLogProbability(std::string_view cleanText) const;

    // The log-probability of a known word, or nothing for one the model does not know.
    std::optional<int> WordLogProbability(std::string_view letters) const {
        return WholeWord(words_, letters);
    }

    // The same among the words of texts with word breaks.
    std::optional<int> BreakWordLogProbability(std::string_view letters) const {
        return WholeWord(breakWords_, letters);
    }

    // Calls each(length, log-probability) for every known word that text starts with, shortest
    // first.
    template <typename Each> void WordsStarting(std::string_view text, const Each& each) const {
        words_.WordsStarting(text, each);
    }

    // The log of the summed probability of the known words longer than the letters that start
    // (PrefixShare) or end (SuffixShare) with them, for a text cut inside a word; nothing when
    // there is none.
    std::optional<int> PrefixShare(std::string_view letters) const {
        return words_.LongerShare(letters);
    }
    std::optional<int> SuffixShare(std::string_view letters) const {
        return endings_.LongerShare(std::string(letters.rbegin(), letters.rend()));
    }

    // How often each letter A-Z occurs in the training text.
    const std::array<std::uint64_t, kModelLetters>& LetterCounts() const { return letterCounts_; }

private:
    void ReadLetterModel(const ModelFileSections& sections);
    void ReadBreakModel(const ModelFileSections& sections);

    static std::optional<int> WholeWord(const WordTree& words, std::string_view letters) {
        std::optional<int> log;
        words.WordsStarting(letters, [&](std::size_t length, int value) {
            if (length == letters.size())
                log = value;
        });
        return log;
    }

    std::shared_ptr<const void> keep_;
    ModelParts parts_;
    // Each table's codes, and the levels they index (LetterLevels, BreakLevels).
    using Levels = const std::int16_t (*)[kValueLevels];
    Levels levels_ = nullptr, breakLevels_ = nullptr;
    std::array<const std::uint8_t*, kModelOrder - 1> tables_{}, startTables_{}, breakStartTables_{};
    const std::uint8_t *topIndex_ = nullptr, *breakTopIndex_ = nullptr;
    const std::uint8_t *topRows_ = nullptr, *breakTopRows_ = nullptr;
    std::array<std::uint64_t, kModelLetters> letterCounts_{};
    WordTree words_, endings_; // endings_: the words read backwards
    WordTree breakWords_;
    CodeList six_, sixBackoffs_;
};
