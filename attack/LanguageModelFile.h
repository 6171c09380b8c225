#pragma once

#include "LanguageModelTerms.h"
#include "ModelFileError.h"

#include <array>
#include <cstdint>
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
// numbers that the model reads in place (LanguageModel).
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
    kTablesSection,           // orders 1..5: the log-probability of every n-gram
    kStartTablesSection = kTablesSection + kModelOrder, // orders 1..4: of every text's start
    // The model of texts with word breaks, over kBreakSymbols: its top order as one byte an
    // n-gram, each the index of its value in a list of kBreakTopLevels (16 bits each),
    kBreakTopLevelsSection = kStartTablesSection + kModelOrder - 1,
    kBreakTopSection,
    kBreakStartTablesSection, // and orders 1..4 of a text's start
    kBreakWordNodesSection = kBreakStartTablesSection + kModelOrder - 1, // its words, forwards
    kModelSections,
};
inline constexpr int kBreakTopLevels = 256;

// The two models a file holds, each checked and read apart from the other: a run reads the one
// it scores with, and its pages alone.
enum ModelParts : unsigned {
    kLetterModel = 1, // of texts without word breaks: the sections before kBreakTopLevelsSection
    kBreakModel = 2,  // of texts with word breaks: the sections from kBreakTopLevelsSection on
    kWholeModel = kLetterModel | kBreakModel,
};

constexpr ModelParts PartOf(int section) {
    return section < kBreakTopLevelsSection ? kLetterModel : kBreakModel;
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
// with its back-off already applied, the words as trees and the 6-gram layer as sorted lists.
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
