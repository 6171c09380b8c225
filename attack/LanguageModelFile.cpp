#include "LanguageModelFile.h"

#include "ChecksumAvx2.h"
#include "CodeList.h"
#include "MappedFile.h"
#include "ValueLevels.h"
#include "WordTree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#define XXH_INLINE_ALL
#include <xxhash.h>

static_assert(std::endian::native == std::endian::little,
              "the model file's numbers are read in place as little-endian");

namespace {

constexpr char kMagic[8] = {'K', 'C', 'L', 'M', '\r', '\n', '\x1a', '\n'};
constexpr std::uint32_t kVersion = 7;
constexpr std::size_t kHeaderSize = sizeof kMagic + 4 + 4 + 8 + 8;
// The directory: the number of sections, then each one's length and checksum.
constexpr std::size_t kDirectorySize = 8 + kModelSections * 16;

std::size_t Aligned(std::size_t offset) {
    return (offset + kModelSectionAlignment - 1) / kModelSectionAlignment * kModelSectionAlignment;
}

std::uint64_t Checksum(std::string_view bytes) {
#ifdef KC_CHECKSUM_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return ChecksumAvx2(bytes.data(), bytes.size());
#endif
    return XXH3_64bits(bytes.data(), bytes.size());
}

void PutFixed(std::string& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<char>(value >> (8 * k) & 0xFF));
}

std::uint64_t GetFixed(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int k = 0; k < size; ++k)
        value |= std::uint64_t(static_cast<unsigned char>(bytes[at + std::size_t(k)])) << (8 * k);
    return value;
}

template <typename T> std::string Bytes(const std::vector<T>& values) {
    return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// The table of one order n: the listed n-grams as listed, every other one the log-probability
// of its last n-1 letters in lower plus the back-off weight of its context (0 when unlisted).
std::vector<std::int16_t> Table(int n, const std::vector<NGramEntry>& logProbabilities,
                                const std::vector<NGramEntry>& logBackoffs,
                                const std::vector<std::int16_t>& lower,
                                int symbols = kModelLetters) {
    // A letter the model does not list gets the least probability it allows.
    std::vector<std::int16_t> table(NGramCodes(n, symbols), INT16_MIN);
    if (n > 1) {
        std::vector<int> backoff(NGramCodes(n - 1, symbols), 0);
        for (const NGramEntry& entry : logBackoffs)
            backoff[entry.code] = entry.value;
        for (std::uint32_t context = 0; context < NGramCodes(n - 1, symbols); ++context) {
            // The last n-2 letters of the context followed by each letter.
            const std::uint32_t shorter = ShorterContextRow(context, n, symbols);
            std::int16_t* row = &table[context * std::uint32_t(symbols)];
            for (int letter = 0; letter < symbols; ++letter)
                row[letter] = static_cast<std::int16_t>(
                    std::max(INT16_MIN, lower[shorter + letter] + backoff[context]));
        }
    }
    for (const NGramEntry& entry : logProbabilities)
        table[entry.code] = entry.value;
    return table;
}

// A table of values as the codes of their levels, which go to levels[table] of its part.
std::string Coded(const std::vector<std::int16_t>& values,
                  std::vector<std::vector<std::int16_t>>& levels, int table) {
    levels[std::size_t(table)] = FitValueLevels(values);
    return Bytes(LevelCodes(values, levels[std::size_t(table)]));
}

// The top order's table as rows: first the rows of the order below, one for each context of its
// own (the whole table below), then a row for each context of the top order that does not back
// off to its row below whole; the index: each context's row, kTopRowBytes bytes each.
void PutTopRows(std::array<std::string, kModelSections>& sections, int indexSection,
                const std::vector<std::int16_t>& top, const std::vector<std::int16_t>& lower,
                int symbols, std::vector<std::vector<std::int16_t>>& levels, int table) {
    const std::size_t width = std::size_t(symbols);
    const std::uint32_t contexts = NGramCodes(kModelOrder - 1, symbols);
    std::string index;
    std::vector<std::int16_t> rows = lower;
    for (std::uint32_t context = 0; context < contexts; ++context) {
        const std::uint32_t shorter = ShorterContextRow(context, kModelOrder, symbols);
        const auto row = top.begin() + std::ptrdiff_t(context * width);
        std::size_t at = shorter;
        if (!std::equal(row, row + std::ptrdiff_t(width), lower.begin() + shorter)) {
            at = rows.size();
            rows.insert(rows.end(), row, row + std::ptrdiff_t(width));
        }
        PutFixed(index, at / width, kTopRowBytes);
    }
    index.push_back('\0'); // so that the last row's number, too, is read as a whole word
    sections[indexSection] = std::move(index);
    sections[indexSection + 1] = Coded(rows, levels, table);
}

void PutList(std::array<std::string, kModelSections>& sections, int first,
             const std::vector<NGramEntry>& entries, std::uint32_t limit,
             std::vector<std::vector<std::int16_t>>& levels, int table) {
    CodeList::Arrays arrays = CodeList::LayOut(entries, limit);
    sections[first] = Bytes(arrays.index);
    sections[first + 1] = Bytes(arrays.codes);
    sections[first + 2] = Bytes(arrays.values);
    levels[std::size_t(table)] = std::move(arrays.levels);
}

// The levels of a part's tables, one after another.
std::string LevelsSection(const std::vector<std::vector<std::int16_t>>& levels) {
    std::vector<std::int16_t> all;
    for (const std::vector<std::int16_t>& each : levels)
        all.insert(all.end(), each.begin(), each.end());
    return Bytes(all);
}

} // namespace

std::string SerializeLanguageModel(const SparseLanguageModel& model) {
    std::array<std::string, kModelSections> sections;
    std::vector<std::vector<std::int16_t>> levels(kLetterLevelTables);
    sections[kLetterCountsSection] =
        Bytes(std::vector<std::uint64_t>(model.letterCounts.begin(), model.letterCounts.end()));
    PutList(sections, kSixGramIndexSection, model.sixLogProbabilities, NGramCodes(kTopOrder),
            levels, kSixGramLevels);
    PutList(sections, kSixBackoffIndexSection, model.sixLogBackoffs, NGramCodes(kModelOrder),
            levels, kSixBackoffLevels);
    sections[kWordNodesSection] = Bytes(WordTree::LayOut(model.words, WordTree::Reading::Forwards));
    sections[kEndingNodesSection] =
        Bytes(WordTree::LayOut(model.words, WordTree::Reading::Backwards));
    std::vector<std::int16_t> lower;
    for (int n = 1; n <= kModelOrder; ++n) {
        if (n < kModelOrder)
            sections[kStartTablesSection + n - 1] = Coded(
                Table(n, model.startLogProbabilities[n - 1], model.startLogBackoffs[n - 1], lower),
                levels, kStartLevels + n - 1);
        std::vector<std::int16_t> table =
            Table(n, model.logProbabilities[n - 1], model.logBackoffs[n - 1], lower);
        if (n < kModelOrder)
            sections[kTablesSection + n - 1] = Coded(table, levels, kOrderLevels + n - 1);
        else
            PutTopRows(sections, kTopIndexSection, table, lower, kModelLetters, levels,
                       kOrderLevels + n - 1);
        lower = std::move(table);
    }
    sections[kLevelsSection] = LevelsSection(levels);

    levels.assign(kBreakLevelTables, {});
    lower.clear();
    for (int n = 1; n <= kModelOrder; ++n) {
        if (n < kModelOrder)
            sections[kBreakStartTablesSection + n - 1] =
                Coded(Table(n, model.breakStartLogProbabilities[n - 1],
                            model.breakStartLogBackoffs[n - 1], lower, kBreakSymbols),
                      levels, kBreakStartLevels + n - 1);
        std::vector<std::int16_t> table =
            Table(n, model.breakLogProbabilities[n - 1], model.breakLogBackoffs[n - 1], lower,
                  kBreakSymbols);
        if (n == kModelOrder)
            PutTopRows(sections, kBreakTopIndexSection, table, lower, kBreakSymbols, levels,
                       kBreakTopLevels);
        lower = std::move(table);
    }
    sections[kBreakLevelsSection] = LevelsSection(levels);
    sections[kBreakWordNodesSection] =
        Bytes(WordTree::LayOut(model.breakWords, WordTree::Reading::Forwards));
    return AssembleModelFile(sections);
}

std::string AssembleModelFile(const std::array<std::string, kModelSections>& sections) {
    std::string directory;
    PutFixed(directory, kModelSections, 4);
    PutFixed(directory, 0, 4);
    for (const std::string& section : sections) {
        PutFixed(directory, section.size(), 8);
        PutFixed(directory, Checksum(section), 8);
    }
    std::string out(kMagic, sizeof kMagic);
    PutFixed(out, kVersion, 4);
    PutFixed(out, kModelOrder, 4);
    std::size_t end = kHeaderSize + directory.size();
    for (const std::string& section : sections)
        end = Aligned(end) + section.size();
    PutFixed(out, end - kHeaderSize, 8);
    PutFixed(out, Checksum(directory), 8);
    out += directory;
    for (const std::string& section : sections) {
        out.resize(Aligned(out.size()), '\0');
        out += section;
    }
    return out;
}

ModelFileSections SplitModelFile(std::string_view bytes) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ModelFileError("not a language model file of this program");
    if (bytes.size() < kHeaderSize)
        throw ModelFileError("truncated");
    const std::uint64_t version = GetFixed(bytes, sizeof kMagic, 4);
    if (version != kVersion)
        throw ModelFileError("language model version %s, this program reads version %s",
                             {std::to_string(version), std::to_string(kVersion)});
    if (GetFixed(bytes, sizeof kMagic + 4, 4) != kModelOrder)
        throw ModelFileError("malformed: wrong order");
    const std::uint64_t length = GetFixed(bytes, sizeof kMagic + 8, 8);
    if (bytes.size() - kHeaderSize < length)
        throw ModelFileError("truncated");
    if (bytes.size() - kHeaderSize > length)
        throw ModelFileError("malformed: data after the end");
    if (length < kDirectorySize)
        throw ModelFileError("malformed: no room for the sections");
    if (Checksum(bytes.substr(kHeaderSize, kDirectorySize)) !=
        GetFixed(bytes, sizeof kMagic + 16, 8))
        throw ModelFileError("checksum mismatch: the file is damaged");
    if (GetFixed(bytes, kHeaderSize, 4) != kModelSections || GetFixed(bytes, kHeaderSize + 4, 4))
        throw ModelFileError("malformed: wrong sections");

    ModelFileSections sections;
    std::size_t end = kHeaderSize + kDirectorySize;
    for (int k = 0; k < kModelSections; ++k) {
        const std::size_t entry = kHeaderSize + 8 + std::size_t(k) * 16;
        const std::uint64_t size = GetFixed(bytes, entry, 8);
        const std::size_t start = Aligned(end);
        if (start > bytes.size() || size > bytes.size() - start)
            throw ModelFileError("malformed: sections beyond the end");
        sections[std::size_t(k)] = {bytes.substr(start, size), GetFixed(bytes, entry + 8, 8),
                                    bytes.substr(end, start - end)};
        end = start + size;
    }
    if (end != bytes.size())
        throw ModelFileError("malformed: data after the end");
    return sections;
}

void CheckSection(const ModelFileSection& section) {
    // The padding, which no checksum covers, holds nothing.
    if (section.padding.find_first_not_of('\0') != std::string_view::npos)
        throw ModelFileError("malformed: data between sections");
    if (Checksum(section.bytes) != section.checksum)
        throw ModelFileError("checksum mismatch: the file is damaged");
}

std::array<std::uint64_t, kModelLetters> ReadModelLetterCounts(const std::string& path) {
    const MappedFile file(path);
    const ModelFileSection counts = SplitModelFile(file.Bytes())[kLetterCountsSection];
    CheckSection(counts);
    std::array<std::uint64_t, kModelLetters> letterCounts{};
    if (counts.bytes.size() != sizeof letterCounts)
        throw ModelFileError("malformed: letter counts");
    std::memcpy(letterCounts.data(), counts.bytes.data(), sizeof letterCounts);
    return letterCounts;
}
