#include "LanguageModel.h"

#include "MappedFile.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The section as an array of T; throws ModelFileError when it holds no whole number of them
// (or not count of them, where count is given) or does not start at T's alignment.
template <typename T>
std::span<const T> Array(const ModelFileSection& section, std::size_t count = SIZE_MAX) {
    const std::string_view bytes = section.bytes;
    if (bytes.size() % sizeof(T) != 0 || (count != SIZE_MAX && bytes.size() != count * sizeof(T)))
        throw ModelFileError("malformed: section size");
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(T) != 0)
        throw ModelFileError("malformed: section not aligned");
    return {reinterpret_cast<const T*>(bytes.data()), bytes.size() / sizeof(T)};
}

// The levels of a part's tables.
const std::int16_t (*LevelsOf(const ModelFileSection& section, int tables))[kValueLevels] {
    return reinterpret_cast<const std::int16_t(*)[kValueLevels]>(
        Array<std::int16_t>(section, std::size_t(tables) * kValueLevels).data());
}

CodeList List(const ModelFileSections& sections, int first, std::uint32_t limit,
              const std::int16_t* levels) {
    return CodeList(Array<std::uint32_t>(sections[first]),
                    Array<std::uint16_t>(sections[first + 1]),
                    Array<std::uint8_t>(sections[first + 2]), levels, limit);
}

// The top order's rows over so many symbols: each context's row, checked to be one of the rows,
// and the rows.
std::pair<const std::uint8_t*, const std::uint8_t*> TopRows(const ModelFileSections& sections,
                                                            int indexSection, int symbols) {
    const std::uint32_t contexts = NGramCodes(kModelOrder - 1, symbols);
    const std::span<const std::uint8_t> index =
        Array<std::uint8_t>(sections[indexSection], std::size_t(contexts) * kTopRowBytes + 1);
    const std::span<const std::uint8_t> rows = Array<std::uint8_t>(sections[indexSection + 1]);
    if (rows.empty() || rows.size() % std::size_t(symbols) != 0)
        throw ModelFileError("malformed: section size");
    const std::size_t count = rows.size() / std::size_t(symbols);
    bool inside = true; // without a branch in the loop, which reads the whole index
    for (std::uint32_t context = 0; context < contexts; ++context)
        inside &= TopRow(index.data(), context) < count;
    if (!inside)
        throw ModelFileError("malformed: row beyond the rows");
    return {index.data(), rows.data()};
}

// Calls each(section) for every section of the parts.
template <typename Each>
void ForSections(const ModelFileSections& sections, ModelParts parts, const Each& each) {
    for (int k = 0; k < kModelSections; ++k)
        if (PartOf(k) & parts)
            each(sections[std::size_t(k)]);
}

} // namespace

LanguageModel LanguageModel::Open(const std::string& path, ModelParts parts) {
    auto file = std::make_shared<const MappedFile>(path);
    // The header and directory first: a file that is no model, or of another size than its
    // header says, is refused before the rest of it is read. Prefaulting the pages of the rest
    // (MAP_POPULATE, MADV_POPULATE_READ) saves nothing measurable over the checksums' faults.
    const ModelFileSections sections = SplitModelFile(file->Bytes());
    // Each section's pages go once checked: the search touches few of them, and the whole file
    // resident at once would be most of the process's memory.
    ForSections(sections, parts, [&](const ModelFileSection& section) {
        CheckSection(section);
        file->Release(section.bytes);
    });
    LanguageModel model(sections, file, parts);
    // Reading the layout touched the words and the 6-gram lists again; the rest of the file, such
    // as the bytes around the sections, is mapped in whole pages (up to 2 MB) where touched.
    file->Release(file->Bytes());
    return model;
}

LanguageModel LanguageModel::FromBytes(std::string_view bytes, ModelParts parts) {
    // Whole 64-bit words: the copy starts where any section's numbers may.
    auto copy = std::make_shared<std::vector<std::uint64_t>>(bytes.size() / 8 + 1);
    if (!bytes.empty())
        std::memcpy(copy->data(), bytes.data(), bytes.size());
    const ModelFileSections sections =
        SplitModelFile(std::string_view(reinterpret_cast<const char*>(copy->data()), bytes.size()));
    ForSections(sections, parts, CheckSection);
    return LanguageModel(sections, std::move(copy), parts);
}

LanguageModel::LanguageModel(const SparseLanguageModel& model)
    : LanguageModel(FromBytes(SerializeLanguageModel(model))) {}

LanguageModel::LanguageModel(const ModelFileSections& sections, std::shared_ptr<const void> keep,
                             ModelParts parts)
    : keep_(std::move(keep)), parts_(parts) {
    if (parts & kLetterModel)
        ReadLetterModel(sections);
    if (parts & kBreakModel)
        ReadBreakModel(sections);
}

void LanguageModel::ReadLetterModel(const ModelFileSections& sections) {
    words_ = WordTree(Array<WordTree::Node>(sections[kWordNodesSection]));
    endings_ = WordTree(Array<WordTree::Node>(sections[kEndingNodesSection]));
    levels_ = LevelsOf(sections[kLevelsSection], kLetterLevelTables);
    six_ = List(sections, kSixGramIndexSection, NGramCodes(kTopOrder), levels_[kSixGramLevels]);
    sixBackoffs_ = List(sections, kSixBackoffIndexSection, NGramCodes(kModelOrder),
                        levels_[kSixBackoffLevels]);
    const std::span<const std::uint64_t> counts =
        Array<std::uint64_t>(sections[kLetterCountsSection], kModelLetters);
    std::copy(counts.begin(), counts.end(), letterCounts_.begin());
    for (int n = 1; n < kModelOrder; ++n) {
        tables_[n - 1] =
            Array<std::uint8_t>(sections[kTablesSection + n - 1], NGramCodes(n)).data();
        startTables_[n - 1] =
            Array<std::uint8_t>(sections[kStartTablesSection + n - 1], NGramCodes(n)).data();
    }
    std::tie(topIndex_, topRows_) = TopRows(sections, kTopIndexSection, kModelLetters);
}

void LanguageModel::ReadBreakModel(const ModelFileSections& sections) {
    breakWords_ = WordTree(Array<WordTree::Node>(sections[kBreakWordNodesSection]));
    breakLevels_ = LevelsOf(sections[kBreakLevelsSection], kBreakLevelTables);
    for (int n = 1; n < kModelOrder; ++n) {
        const std::uint32_t codes = NGramCodes(n, kBreakSymbols);
        breakStartTables_[n - 1] =
            Array<std::uint8_t>(sections[kBreakStartTablesSection + n - 1], codes).data();
    }
    std::tie(breakTopIndex_, breakTopRows_) =
        TopRows(sections, kBreakTopIndexSection, kBreakSymbols);
}

std::int64_t LanguageModel::TopOrderLogProbability(std::string_view cleanText) const {
    std::int64_t score = 0;
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < cleanText.size(); ++k) {
        code = NextCode(code, kTopOrder, cleanText[k] - 'A');
        const int order = int(std::min<std::size_t>(k + 1, kTopOrder));
        score +=
            order < kTopOrder ? LetterLogProbability(order, code) : SixGramLogProbability(code);
    }
    return score;
}
