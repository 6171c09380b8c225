#pragma once

#include "LanguageModelTerms.h"
#include "ModelFileError.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The German letter model as the builder makes it: for each order n = 1..5 the n-grams of
// capitals seen in training with their smoothed log-probability of the last letter given the
// others, and the contexts with their back-off weight. An n-gram not listed takes the weight of
// its context plus the log-probability of its last n-1 letters. Its file holds it laid out as
// the solver reads it (SerializeLanguageModel).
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
    // The model of texts that keep their word breaks, in the form of the lists above but over
    // kBreakSymbols symbols, the break among them (BreakModelText gives the text it reads).
    std::array<std::vector<NGramEntry>, kModelOrder> breakLogProbabilities, breakLogBackoffs;
    std::array<std::vector<NGramEntry>, kModelOrder - 1> breakStartLogProbabilities,
        breakStartLogBackoffs;
    // The frequent words of texts with word breaks, in the form of words above: among them the
    // pieces that an umlaut cuts a word into ("GEF", "HRLICH"), which are words of their own there.
    std::vector<WordEntry> breakWords;
    bool operator==(const SparseLanguageModel&) const = default;
};

// The sections of a model file, in the order it holds them: each an array of little-endian
// numbers that the model reads in place (LanguageModel). A table's values are one byte each, the
// index of the value among kValueLevels levels fitted to that table (ValueLevels.h), which the
// part's levels section holds.
enum ModelSection : int {
    kLetterCountsSection,     // 26 counts, 64 bits each
    kSixGramIndexSection,     // a CodeList of the 6-grams: its index,
    kSixGramCodesSection,     // codes
    kSixGramValuesSection,    // and log-probabilities
    kSixBackoffIndexSection,  // a CodeList of the 6-grams' contexts and their
    kSixBackoffCodesSection,  // back-off weights
    kSixBackoffValuesSection, //
    kWordNodesSection,        // the words as a WordTree, read forwards,
    kEndingNodesSection,      // and backwards
    kLevelsSection,           // the levels of each table of the letter model (LetterLevels)
    kTablesSection,           // orders 1..4: the log-probability of every n-gram
    // Order 5 as rows of a value for each letter: each context's row (TopRow), and the rows
    kTopIndexSection = kTablesSection + kModelOrder - 1,
    kTopRowsSection,
    kStartTablesSection, // orders 1..4: of every text's start
    // The model of texts with word breaks, over kBreakSymbols: its levels (BreakLevels), its top
    // order as the rows above, its orders 1..4 of a text's start and its words, forwards
    kBreakLevelsSection = kStartTablesSection + kModelOrder - 1,
    kBreakTopIndexSection,
    kBreakTopRowsSection,
    kBreakStartTablesSection,
    kBreakWordNodesSection = kBreakStartTablesSection + kModelOrder - 1,
    kModelSections,
};

// The tables whose levels the letter model's levels section holds, kValueLevels each, in order.
enum LetterLevels : int {
    kOrderLevels,                                    // orders 1..5
    kStartLevels = kOrderLevels + kModelOrder,       // orders 1..4 of a text's start
    kSixGramLevels = kStartLevels + kModelOrder - 1, // the 6-grams
    kSixBackoffLevels,                               // and their back-off weights
    kLetterLevelTables,
};

// The same for the model of texts with word breaks.
enum BreakLevels : int {
    kBreakStartLevels,                 // orders 1..4 of a text's start
    kBreakTopLevels = kModelOrder - 1, // order 5
    kBreakLevelTables,
};

// The two models a file holds, each checked and read apart from the other: a run reads the one
// it scores with, and its pages alone.
enum ModelParts : unsigned {
    kLetterModel = 1, // of texts without word breaks: the sections before kBreakLevelsSection
    kBreakModel = 2,  // of texts with word breaks: the sections from kBreakLevelsSection on
    kWholeModel = kLetterModel | kBreakModel,
};

constexpr ModelParts PartOf(int section) {
    return section < kBreakLevelsSection ? kLetterModel : kBreakModel;
}

// The top order's index holds the number of each context's row in so many bytes, and one byte
// more at its end.
inline constexpr int kTopRowBytes = 3;

// The number of the context's row in the top order's index, read as a whole 32-bit word.
inline std::uint32_t TopRow(const std::uint8_t* index, std::uint32_t context) {
    std::uint32_t row;
    std::memcpy(&row, index + std::size_t(context) * kTopRowBytes, sizeof row);
    return row & ((1u << (8 * kTopRowBytes)) - 1);
}

struct ModelFileSection {
    std::string_view bytes;
    std::uint64_t checksum = 0; // what the file's directory says
    std::string_view padding;   // the bytes between the one before and this one, all zero
};
using ModelFileSections = std::array<ModelFileSection, kModelSections>;

// Each section starts at a multiple of this many bytes from the start of the file.
inline constexpr std::size_t kModelSectionAlignment = 64;

// The file's bytes, laid out as the solver reads them: each order's table holds every n-gram
// with its back-off already applied, as the code of its level; the top order holds a row of its
// own only for the contexts whose n-grams do not all back off to the order below, and every
// other context points at the row of the order below; the words are trees and the 6-gram layer
// sorted lists.
std::string SerializeLanguageModel(const SparseLanguageModel& model);

// The file of these sections: a header with its kind, version, length and the checksum of a
// directory that gives each section's length and checksum, then the sections.
std::string AssembleModelFile(const std::array<std::string, kModelSections>& sections);

// The sections of a model file, after checking its header, its directory and that its sections
// fill it exactly; throws ModelFileError when they are not those of a whole model file of this
// version. The sections' bytes, and the padding before each, are left to CheckSection: a run
// reads the sections it uses alone.
ModelFileSections SplitModelFile(std::string_view bytes);

// Throws ModelFileError when the padding before the section holds anything or its bytes do not
// give its checksum.
void CheckSection(const ModelFileSection& section);

// The letter counts of the model file at path, read and checked alone; throws ModelFileError
// naming the reason when they cannot be.
std::array<std::uint64_t, kModelLetters> ReadModelLetterCounts(const std::string& path);
