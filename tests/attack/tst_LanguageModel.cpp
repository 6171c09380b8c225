#include "KneserNey.h"
#include "LanguageModel.h"
#include "LanguageModelFile.h"
#include "TextNGrams.h"
#include "WordScore.h"
#include "WordTree.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

// A small model of a few German words, as the builder makes it; built once, since the builder's
// tables of texts with breaks are whole (28^5 entries), which takes a while under the sanitizers.
SparseLanguageModel SmallModel() {
    static const SparseLanguageModel built = [] {
        SparseLanguageModel model =
            BuildKneserNeyModel({"DERHUNDUNDDIEKATZE", "DIEKATZEUNDDERHUND", "EINHUNDBELLT"});
        TakeBreakModel(model, BuildFullKneserNeyModel({BreakModelText("DER HUND UND DIE KATZE"),
                                                       BreakModelText("DIE KATZE UND DER HUND"),
                                                       BreakModelText("EIN HUND BELLT"),
                                                       BreakModelText("DER GR*NE HUND")},
                                                      kBreakSymbols)
                                  .sparse);
        model.words = {{"DER", -2000}, {"GRUEN", -4000}, {"HUND", -3000}, {"KATZE", -3500}};
        model.breakWords = {
            {"*BER", -4000}, {"DER", -2000}, {"GR*NE", -4500}, {"HUND", -3000}, {"KATZE", -3500}};
        return model;
    }();
    return built;
}

// Its file and the model read from it, made once: building it is most of this test's time.
const std::string& SmallModelFile() {
    static const std::string file = SerializeLanguageModel(SmallModel());
    return file;
}

const LanguageModel& SmallLanguageModel() {
    static const LanguageModel model = LanguageModel::FromBytes(SmallModelFile());
    return model;
}

// The code of an n-gram of letters, or with breaks of letters, breaks and in-word marks.
std::uint32_t Code(std::string_view symbols) {
    const bool breaks = std::any_of(symbols.begin(), symbols.end(), IsBreakOrMark);
    std::uint32_t code = 0;
    for (const char c : symbols)
        code = code * std::uint32_t(breaks ? kBreakSymbols : kModelLetters) +
               std::uint32_t(SymbolOf(c));
    return code;
}

// The reason the bytes are refused, or an empty string when they are taken.
QString Refusal(std::string_view bytes, ModelParts parts = kWholeModel) {
    try {
        LanguageModel::FromBytes(bytes, parts);
        return {};
    } catch (const ModelFileError& error) {
        return QString::fromStdString(error.what());
    }
}

// Where the section starts in the file.
std::size_t Offset(const std::string& file, ModelSection section) {
    return std::size_t(SplitModelFile(file)[section].bytes.data() - file.data());
}

// A byte of the padding between two sections of the part from first to last: the last byte
// before the first of them that the section before it does not reach; 0 where none is padded.
std::size_t PaddingByte(const std::string& file, ModelSection first, ModelSection last) {
    const ModelFileSections split = SplitModelFile(file);
    for (int k = std::max(int(first), 1); k <= int(last); ++k) {
        const auto& before = split[k - 1].bytes;
        const std::size_t end = std::size_t(before.data() + before.size() - file.data());
        if (end < Offset(file, ModelSection(k)))
            return Offset(file, ModelSection(k)) - 1;
    }
    return 0;
}

// The sections of the file as strings, to change and assemble again.
std::array<std::string, kModelSections> Sections(const std::string& file) {
    std::array<std::string, kModelSections> sections;
    const ModelFileSections split = SplitModelFile(file);
    for (int k = 0; k < kModelSections; ++k)
        sections[k] = std::string(split[k].bytes);
    return sections;
}

template <typename T> void Put(std::string& section, std::size_t index, T value) {
    std::memcpy(section.data() + index * sizeof(T), &value, sizeof(T));
}

template <typename T> T Get(const std::string& section, std::size_t index) {
    T value;
    std::memcpy(&value, section.data() + index * sizeof(T), sizeof(T));
    return value;
}

// Each part of the model read alone and both together: refused for the reason where the part
// read holds the fault (at), taken where the fault lies in the other.
void CheckPartsRefuse(const QByteArray& bytes, const QString& reason, ModelParts at) {
    for (const ModelParts parts : {kLetterModel, kBreakModel, kWholeModel}) {
        const QString refusal = Refusal({bytes.constData(), std::size_t(bytes.size())}, parts);
        QVERIFY2(refusal == (parts & at ? reason : QString()),
                 qPrintable(QString("reading parts %1: \"%2\"").arg(parts).arg(refusal)));
    }
}

} // namespace

class TestLanguageModel : public QObject {
    Q_OBJECT
private slots:
    void fileKeepsTheModel();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void truncationsAreRefused();
    void badLayoutsAreRefused_data();
    void badLayoutsAreRefused();
    void missingFileNamesTheReason();
    void eachPartIsReadAlone();
    void unlistedNGramsBackOff();
    void probabilitiesOfEachContextAddUp();
    void wordBreakProbabilitiesAddUp();
    void builtModelPrefersGerman();
    void wordsReadAsGerman_data();
    void wordsReadAsGerman();
    void sharesOfWordsGoingOn();
    void wholeWordsReadAsGerman_data();
    void wholeWordsReadAsGerman();
};

void TestLanguageModel::fileKeepsTheModel() {
    const SparseLanguageModel sparse = SmallModel();
    QVERIFY(!sparse.logProbabilities[4].empty());
    QVERIFY(!sparse.logBackoffs[4].empty());
    QVERIFY(!sparse.sixLogProbabilities.empty());
    QVERIFY(!sparse.sixLogBackoffs.empty());
    const LanguageModel model(sparse);
    for (int n = 1; n <= kModelOrder; ++n) {
        for (const NGramEntry& entry : sparse.logProbabilities[n - 1])
            QCOMPARE(model.LogProbability(n, entry.code), int(entry.value));
        if (n < kModelOrder)
            for (const NGramEntry& entry : sparse.startLogProbabilities[n - 1])
                QCOMPARE(model.StartLogProbability(n, entry.code), int(entry.value));
    }
    for (const NGramEntry& entry : sparse.sixLogProbabilities)
        QCOMPARE(model.SixGramLogProbability(entry.code), int(entry.value));
    for (const WordEntry& word : sparse.words)
        QCOMPARE(model.WordLogProbability(word.letters), std::optional<int>(word.value));
    for (const WordEntry& word : sparse.breakWords)
        QCOMPARE(model.BreakWordLogProbability(word.letters), std::optional<int>(word.value));
    // A word with a mark is found by its mark: without it, or with a break there, it is another.
    for (const std::string_view other : {"GRNE", "GR NE", "GR*N", "BER"})
        QVERIFY2(!model.BreakWordLogProbability(other), other.data());
    QCOMPARE(model.LetterCounts(), sparse.letterCounts);
}

void TestLanguageModel::damagedFilesAreRefused_data() {
    const std::string& good = SmallModelFile();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<ModelParts>("at"); // the parts that hold the fault
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return QByteArray::fromStdString(bytes);
    };
    auto flipped = [&](std::size_t at) { return changed(at, char(good[at] ^ 0x10)); };
    const QString damaged = "checksum mismatch: the file is damaged";
    QTest::newRow("empty file") << QByteArray()
                                << QString("not a language model file of this program")
                                << kWholeModel;
    QTest::newRow("foreign file") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000")
                                  << QString("not a language model file of this program")
                                  << kWholeModel;
    QTest::newRow("newer version")
        << changed(8, 8) << QString("language model version 8, this program reads version 7")
        << kWholeModel;
    QTest::newRow("older version, without word breaks")
        << changed(8, 3) << QString("language model version 3, this program reads version 7")
        << kWholeModel;
    QTest::newRow("older version, without the words of texts with breaks")
        << changed(8, 4) << QString("language model version 4, this program reads version 7")
        << kWholeModel;
    QTest::newRow("older version, umlauts read as word breaks")
        << changed(8, 5) << QString("language model version 5, this program reads version 7")
        << kWholeModel;
    QTest::newRow("older version, whole scores in the tables")
        << changed(8, 6) << QString("language model version 6, this program reads version 7")
        << kWholeModel;
    QTest::newRow("flipped byte in the directory") << flipped(48) << damaged << kWholeModel;
    const auto inSection = [&](ModelSection section, std::size_t at) {
        return flipped(Offset(good, section) + at);
    };
    QTest::newRow("flipped byte in the letter counts")
        << inSection(kLetterCountsSection, 3) << damaged << kLetterModel;
    QTest::newRow("flipped byte in the 6-grams' back-offs")
        << inSection(kSixBackoffValuesSection, 1) << damaged << kLetterModel;
    QTest::newRow("flipped byte in the words")
        << inSection(kWordNodesSection, 5) << damaged << kLetterModel;
    QTest::newRow("flipped byte in the levels")
        << inSection(kLevelsSection, 700) << damaged << kLetterModel;
    QTest::newRow("flipped byte in the 5-grams' rows")
        << inSection(kTopRowsSection, 400000) << damaged << kLetterModel;
    QTest::newRow("flipped byte in where the 5-grams' rows start")
        << inSection(kTopIndexSection, 100000) << damaged << kLetterModel;
    QTest::newRow("flipped byte in a text's start")
        << inSection(ModelSection(kStartTablesSection + 3), 1000) << damaged << kLetterModel;
    QTest::newRow("flipped byte in the word breaks' levels")
        << inSection(kBreakLevelsSection, 100) << damaged << kBreakModel;
    QTest::newRow("flipped byte in the word breaks' top order")
        << inSection(kBreakTopRowsSection, 600000) << damaged << kBreakModel;
    QTest::newRow("flipped byte in the word breaks' start")
        << inSection(ModelSection(kBreakStartTablesSection + 2), 100) << damaged << kBreakModel;
    QTest::newRow("flipped byte in the last section, the words with breaks")
        << flipped(good.size() - 1) << damaged << kBreakModel;
    QTest::newRow("byte between sections")
        << changed(PaddingByte(good, kSixGramIndexSection, ModelSection(kBreakLevelsSection - 1)),
                   'x')
        << QString("malformed: data between sections") << kLetterModel;
    QTest::newRow("byte between sections with word breaks")
        << changed(PaddingByte(good, kBreakLevelsSection, ModelSection(kModelSections - 1)), 'x')
        << QString("malformed: data between sections") << kBreakModel;
    QTest::newRow("bytes after the end") << QByteArray::fromStdString(good + "x")
                                         << QString("malformed: data after the end") << kWholeModel;
    std::string longer = good;
    std::uint64_t length = 0;
    std::memcpy(&length, longer.data() + 16, 8);
    Put<std::uint64_t>(longer, 2, length + 1); // the header's length of what follows it
    QTest::newRow("length beyond the file")
        << QByteArray::fromStdString(longer) << QString("truncated") << kWholeModel;
}

void TestLanguageModel::damagedFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(ModelParts, at);
    CheckPartsRefuse(bytes, reason, at);
}

void TestLanguageModel::truncationsAreRefused() {
    const std::string& good = SmallModelFile();
    // Every length through the header, the directory and the small sections, and around each
    // start and end of a section: the file is several MB, nearly all of it the tables.
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= Offset(good, ModelSection(kTablesSection)); ++length)
        lengths.push_back(length);
    for (const ModelFileSection& section : SplitModelFile(good)) {
        const std::size_t start = std::size_t(section.bytes.data() - good.data());
        for (const std::size_t end : {start, start + section.bytes.size()})
            for (const std::size_t length : {end - 1, end, end + 1})
                if (length < good.size())
                    lengths.push_back(length);
    }
    for (const std::size_t length : lengths)
        QVERIFY2(!Refusal(std::string_view(good).substr(0, length)).isEmpty(),
                 qPrintable(QString("taken when cut to %1 bytes").arg(length)));
}

void TestLanguageModel::badLayoutsAreRefused_data() {
    const std::array<std::string, kModelSections> good = Sections(SmallModelFile());
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<ModelParts>("at");
    auto with = [&](const auto& change) {
        std::array<std::string, kModelSections> sections = good;
        change(sections);
        return QByteArray::fromStdString(AssembleModelFile(sections));
    };
    QTest::newRow("table one entry short") << with([](auto& sections) {
        sections[kTablesSection + 2].resize(sections[kTablesSection + 2].size() - 2);
    }) << QString("malformed: section size")
                                           << kLetterModel;
    QTest::newRow("word breaks' top order one entry short")
        << with([](auto& sections) { sections[kBreakTopIndexSection].pop_back(); })
        << QString("malformed: section size") << kBreakModel;
    QTest::newRow("word breaks' levels missing")
        << with([](auto& sections) { sections[kBreakLevelsSection].clear(); })
        << QString("malformed: section size") << kBreakModel;
    QTest::newRow("half a letter count")
        << with([](auto& sections) { sections[kLetterCountsSection].resize(4); })
        << QString("malformed: section size") << kLetterModel;
    // Where a bucket of the 6-grams holds two codes or more, and where the list ends.
    const auto bucketOfTwo = [](const std::string& index) {
        for (std::size_t bucket = 0;; ++bucket)
            if (Get<std::uint32_t>(index, bucket + 1) - Get<std::uint32_t>(index, bucket) >= 2)
                return Get<std::uint32_t>(index, bucket);
    };
    const std::size_t two = bucketOfTwo(good[kSixGramIndexSection]);
    QTest::newRow("6-grams out of order") << with([two](auto& sections) {
        std::string& codes = sections[kSixGramCodesSection];
        std::swap_ranges(codes.begin() + 2 * two, codes.begin() + 2 * two + 2,
                         codes.begin() + 2 * two + 2);
    }) << QString("malformed: codes out of order")
                                          << kLetterModel;
    QTest::newRow("6-gram the same as the one before") << with([two](auto& sections) {
        std::string& codes = sections[kSixGramCodesSection];
        codes.replace(2 * two + 2, 2, codes.substr(2 * two, 2));
    }) << QString("malformed: codes out of order") << kLetterModel;
    // The last of the 6-grams' contexts moved to the last bucket, past the last 5-gram.
    QTest::newRow("6-gram context beyond the codes") << with([](auto& sections) {
        std::string& index = sections[kSixBackoffIndexSection];
        const std::size_t buckets = index.size() / 4 - 1;
        const std::uint32_t codes = Get<std::uint32_t>(index, buckets);
        for (std::size_t bucket = 1; bucket < buckets; ++bucket)
            Put<std::uint32_t>(index, bucket,
                               std::min(Get<std::uint32_t>(index, bucket), codes - 1));
        Put<std::uint16_t>(sections[kSixBackoffCodesSection], codes - 1, 0xFFFF);
    }) << QString("malformed: code out of range") << kLetterModel;
    for (const auto& [name, section] :
         {std::pair("5-gram row beyond the rows", kTopIndexSection),
          std::pair("row beyond the rows of texts with breaks", kBreakTopIndexSection)}) {
        const ModelSection index = section;
        QTest::newRow(name) << with([index](auto& sections) {
            const int symbols = PartOf(index) == kLetterModel ? kModelLetters : kBreakSymbols;
            const std::uint32_t rows = std::uint32_t(sections[index + 1].size() / symbols);
            sections[index].replace(7 * kTopRowBytes, kTopRowBytes,
                                    std::string{char(rows), char(rows >> 8), char(rows >> 16)});
        }) << QString("malformed: row beyond the rows")
                            << PartOf(index);
    }
    QTest::newRow("index past the codes") << with([](auto& sections) {
        Put<std::uint32_t>(sections[kSixBackoffIndexSection], 1, 1u << 30);
    }) << QString("malformed: list index") << kLetterModel;
    QTest::newRow("values without codes")
        << with([](auto& sections) { sections[kSixGramValuesSection] += "xx"; })
        << QString("malformed: list sizes") << kLetterModel;
    QTest::newRow("no root of the words")
        << with([](auto& sections) { sections[kWordNodesSection].clear(); })
        << QString("malformed: no root of the words") << kLetterModel;
    QTest::newRow("word's child before it") << with([](auto& sections) {
        Put<std::uint32_t>(sections[kEndingNodesSection], 1, 0); // the root's first child
    }) << QString("malformed: word tree") << kLetterModel;
    QTest::newRow("children past the last node") << with([](auto& sections) {
        const std::size_t nodes = sections[kWordNodesSection].size() / sizeof(WordTree::Node);
        Put<std::uint32_t>(sections[kWordNodesSection], 1, std::uint32_t(nodes - 1));
    }) << QString("malformed: word tree") << kLetterModel;
    // A node of texts with breaks may have a child for each of 28 symbols, not only 26 letters.
    QTest::newRow("28 children, 26 nodes before the end") << with([](auto& sections) {
        std::string& tree = sections[kBreakWordNodesSection];
        tree.append(kBreakSymbols * sizeof(WordTree::Node), '\0'); // leaves, for room
        const std::size_t nodes = tree.size() / sizeof(WordTree::Node);
        Put<std::uint32_t>(tree, 0, (1u << kBreakSymbols) - 1);
        Put<std::uint32_t>(tree, 1, std::uint32_t(nodes - kModelLetters));
    }) << QString("malformed: word tree") << kBreakModel;
    QTest::newRow("no root of the words with breaks")
        << with([](auto& sections) { sections[kBreakWordNodesSection].clear(); })
        << QString("malformed: no root of the words") << kBreakModel;
}

void TestLanguageModel::badLayoutsAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(ModelParts, at);
    CheckPartsRefuse(bytes, reason, at);
}

void TestLanguageModel::missingFileNamesTheReason() {
    QTemporaryDir dir;
    const std::string missing = (dir.path() + "/none.kclm").toStdString();
    for (const auto& read : {std::function([&] { LanguageModel::Open(missing); }),
                             std::function([&] { ReadModelLetterCounts(missing); })}) {
        try {
            read();
            QFAIL("a missing file was read");
        } catch (const ModelFileError& error) {
            QCOMPARE(QString(error.what()), QString("No such file or directory"));
        }
    }
    try {
        LanguageModel::Open(dir.path().toStdString());
        QFAIL("a folder was read");
    } catch (const ModelFileError& error) {
        QCOMPARE(QString(error.what()), QString("not a regular file"));
    }
}

void TestLanguageModel::eachPartIsReadAlone() {
    const SparseLanguageModel sparse = SmallModel();
    std::string bytes = SmallModelFile();
    // Damage in the 5-grams, which neither the letter counts nor the model of texts with word
    // breaks need.
    bytes[Offset(bytes, kTopRowsSection) + 12345] ^= 1;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/damaged.kclm").toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    QCOMPARE(ReadModelLetterCounts(path), sparse.letterCounts);
    const LanguageModel breaks = LanguageModel::Open(path, kBreakModel);
    QCOMPARE(breaks.BreakWordLogProbability("HUND"), std::optional<int>(-3000));
    const Pairing rot13 = PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QCOMPARE(TextNGrams("QRE UHAQ", breaks).Score(rot13),
             TextNGrams("QRE UHAQ", SmallLanguageModel()).Score(rot13));
    // A text without breaks would be scored by the part not read.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, TextNGrams("HUND", breaks));
    for (const ModelParts parts : {kLetterModel, kWholeModel})
        QVERIFY_THROWS_EXCEPTION(ModelFileError, LanguageModel::Open(path, parts));

    bytes = SmallModelFile();
    bytes[Offset(bytes, kBreakTopRowsSection) + 12345] ^= 1;
    std::ofstream(path, std::ios::binary) << bytes;
    const LanguageModel letters = LanguageModel::Open(path, kLetterModel);
    QCOMPARE(letters.WordLogProbability("HUND"), std::optional<int>(-3000));
    QCOMPARE(letters.LetterCounts(), sparse.letterCounts);
    QVERIFY_THROWS_EXCEPTION(ModelFileError, LanguageModel::Open(path, kBreakModel));

    bytes[Offset(bytes, kLetterCountsSection) + 3] ^= 1;
    std::ofstream(path, std::ios::binary) << bytes;
    QVERIFY_THROWS_EXCEPTION(ModelFileError, ReadModelLetterCounts(path));
}

void TestLanguageModel::unlistedNGramsBackOff() {
    SparseLanguageModel sparse;
    for (std::uint32_t letter = 0; letter < kModelLetters; ++letter)
        sparse.logProbabilities[0].push_back({letter, std::int16_t(-3000 - int(letter))});
    sparse.logProbabilities[1].push_back({Code("ER"), -500});
    sparse.logBackoffs[1].push_back({Code("E"), -200});
    const LanguageModel model(sparse);
    QCOMPARE(model.LogProbability(1, Code("Q")), -3016);
    QCOMPARE(model.LogProbability(2, Code("ER")), -500);
    QCOMPARE(model.LogProbability(2, Code("EN")), -200 - 3013);
    QCOMPARE(model.LogProbability(2, Code("QN")), -3013);
    QCOMPARE(model.LogProbability(5, Code("ABCER")), -500);
    QCOMPARE(model.LogProbability(5, Code("ABCEN")), -200 - 3013);
}

void TestLanguageModel::probabilitiesOfEachContextAddUp() {
    const LanguageModel& model = SmallLanguageModel();
    for (const std::string_view context : {"", "DER", "KATZ", "HUND", "QQQQ", "UNDD"}) {
        const int order = int(context.size()) + 1;
        double sum = 0;
        for (int letter = 0; letter < kModelLetters; ++letter)
            sum += std::exp(model.LogProbability(order, Code(context) * kModelLetters + letter) /
                            kLogScale);
        QVERIFY2(std::abs(sum - 1) < 0.01, context.data());
    }
    // A context whose 6-grams are all listed, and one never seen, which backs off whole.
    for (const std::string_view context : {"DIEKA", "QQQQQ"}) {
        double sum = 0;
        for (int letter = 0; letter < kModelLetters; ++letter)
            sum += std::exp(model.SixGramLogProbability(Code(context) * kModelLetters + letter) /
                            kLogScale);
        QVERIFY2(std::abs(sum - 1) < 0.01, context.data());
    }
}

// The model of texts with word breaks: every symbol after a context, the break among them, at
// each order; the top order's one-byte levels round each value by a few hundredths of a nat.
void TestLanguageModel::wordBreakProbabilitiesAddUp() {
    const LanguageModel& model = SmallLanguageModel();
    for (const std::string_view context : {" ", " DE", " HUN", "UND ", "QQQQ", "KATZ", " GR*"}) {
        const int order = int(context.size()) + 1;
        double sum = 0;
        for (int symbol = 0; symbol < kBreakSymbols; ++symbol)
            sum += std::exp(
                model.BreakLetterLogProbability(order, Code(context) * kBreakSymbols + symbol) /
                kLogScale);
        QVERIFY2(std::abs(sum - 1) < (order == kModelOrder ? 0.05 : 0.01), context.data());
    }
}

void TestLanguageModel::builtModelPrefersGerman() {
    const LanguageModel model = LanguageModel::Open(KC_LANGUAGE_MODEL);
    QVERIFY(model.LogProbability(5, Code("SCHEN")) > model.LogProbability(5, Code("SCHEQ")));
    QVERIFY(model.LogProbability(2, Code("ER")) > model.LogProbability(2, Code("XQ")));
    QVERIFY(model.LetterCounts()['E' - 'A'] > model.LetterCounts()['Q' - 'A'] * 50);
    // With word breaks: a word ends after "UND", goes on after "DI", and starts rather with S
    // than with X.
    const auto breaks = [&](std::string_view gram) {
        return model.BreakLetterLogProbability(int(gram.size()), Code(gram));
    };
    QVERIFY(breaks(" UND ") > breaks(" UNDE"));
    QVERIFY(breaks(" DIE") > breaks(" DI "));
    QVERIFY(breaks(" S") > breaks(" X"));
    // After a mark that starts a word (Ü, Ä, Ö) a B, of ÜBER, is far likelier than a D, where
    // after a break DER is likelier than BER; within a word a mark goes on as an umlaut does.
    QVERIFY(breaks(" *B") > breaks(" *D") + 3 * int(kLogScale));
    QVERIFY(breaks(" BER") < breaks(" DER"));
    QVERIFY(breaks("GR*N") > breaks("GR*Q"));
}

void TestLanguageModel::wordsReadAsGerman_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("score");
    constexpr qint64 unknown = kUnknownLetterLog;
    QTest::newRow("two words") << "DERHUND" << qint64(-5000);
    QTest::newRow("unknown letter between words") << "DERQHUND" << -5000 + unknown;
    QTest::newRow("empty text") << "" << qint64(0);
    QTest::newRow("cut inside the last word") << "DERHU" << qint64(-2000 - 3000);
    QTest::newRow("cut inside the first word") << "UNDDER" << qint64(-3000 - 2000);
    QTest::newRow("cut inside both") << "NDKA" << qint64(-3000 - 3500);
    QTest::newRow("whole words are no cut") << "HUNDDER" << qint64(-5000);
    QTest::newRow("last letter starts no word") << "DERQ" << -2000 + unknown;
    QTest::newRow("letters of no word") << "QXY" << 3 * unknown;
    QTest::newRow("end of a word, whole text") << "ATZE" << qint64(-3500);
}

void TestLanguageModel::wordsReadAsGerman() {
    QFETCH(QString, text);
    QFETCH(qint64, score);
    const LanguageModel& model = SmallLanguageModel();
    QCOMPARE(WordScore(text.toStdString(), model), score);
}

void TestLanguageModel::sharesOfWordsGoingOn() {
    SparseLanguageModel small = SmallModel();
    small.words = {{"HUND", -3000}, {"HUNDE", -3500}, {"HUT", -4000}};
    const LanguageModel model(small);
    QCOMPARE(model.WordLogProbability("HUND"), std::optional<int>(-3000));
    QCOMPARE(model.WordLogProbability("HUN"), std::optional<int>());
    const double hu = std::log(std::exp(-3000 / kLogScale) + std::exp(-3500 / kLogScale) +
                               std::exp(-4000 / kLogScale)) *
                      kLogScale;
    QCOMPARE(model.PrefixShare("HU"), std::optional<int>(int(std::lround(hu))));
    QCOMPARE(model.PrefixShare("HUND"), std::optional<int>(-3500));
    QCOMPARE(model.PrefixShare("HUT"), std::optional<int>());
    QCOMPARE(model.PrefixShare("HAT"), std::optional<int>());
    QCOMPARE(model.SuffixShare("ND"), std::optional<int>(-3000));
    QCOMPARE(model.SuffixShare("E"), std::optional<int>(-3500));
    QCOMPARE(model.SuffixShare("HUT"), std::optional<int>());
    const LanguageModel built = LanguageModel::Open(KC_LANGUAGE_MODEL);
    QVERIFY(WordScore("DERHUNDBELLT", built) > WordScore("DEQHUNBBELLT", built));
}

// With word breaks the words are known: a word is a known one or its letters are unknown, never
// cut into shorter ones; known as the words of texts with breaks are, an umlaut a mark in its
// word.
void TestLanguageModel::wholeWordsReadAsGerman_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("score");
    constexpr qint64 unknown = kUnknownLetterLog;
    QTest::newRow("two known words") << "DER HUND" << qint64(-5000);
    QTest::newRow("an unknown word") << "DER QX" << -2000 + 2 * unknown;
    QTest::newRow("known words run together") << "DERHUND" << 7 * unknown;
    QTest::newRow("a word cut short") << "HUN DER" << 3 * unknown - 2000;
    QTest::newRow("one letter") << "Q" << unknown;
    QTest::newRow("a word with a mark") << "GR*NE" << qint64(-4500);
    QTest::newRow("an unknown word's mark is no letter") << "GR*NX" << 4 * unknown;
    QTest::newRow("a word whose mark is read as a break") << "GR NE" << 4 * unknown;
    QTest::newRow("a clean word that breaks cut") << "GRUEN" << 5 * unknown;
}

void TestLanguageModel::wholeWordsReadAsGerman() {
    QFETCH(QString, text);
    QFETCH(qint64, score);
    const LanguageModel& model = SmallLanguageModel();
    QCOMPARE(WholeWordScore(text.toStdString(), model), score);
}

QTEST_APPLESS_MAIN(TestLanguageModel)
#include "tst_LanguageModel.moc"
