#include "KneserNey.h"
#include "LanguageModel.h"
#include "LanguageModelFile.h"
#include "WordScore.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// A small model of a few German words, as the builder makes it.
SparseLanguageModel SmallModel() {
    SparseLanguageModel model =
        BuildKneserNeyModel({"DERHUNDUNDDIEKATZE", "DIEKATZEUNDDERHUND", "EINHUNDBELLT"});
    model.words = {{"DER", -2000}, {"HUND", -3000}, {"KATZE", -3500}};
    return model;
}

std::uint32_t Code(std::string_view letters) {
    std::uint32_t code = 0;
    for (const char c : letters)
        code = code * kModelLetters + std::uint32_t(c - 'A');
    return code;
}

// The reason the bytes are refused, or an empty string when they are taken.
QString Refusal(std::string_view bytes) {
    try {
        ParseLanguageModel(bytes);
        return {};
    } catch (const ModelFileError& error) {
        return QString::fromStdString(error.what());
    }
}

} // namespace

class TestLanguageModel : public QObject {
    Q_OBJECT
private slots:
    void fileKeepsTheModel();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void everyTruncationIsRefused();
    void missingFileNamesTheReason();
    void unlistedNGramsBackOff();
    void probabilitiesOfEachContextAddUp();
    void builtModelPrefersGerman();
    void wordsReadAsGerman_data();
    void wordsReadAsGerman();
    void sharesOfWordsGoingOn();
};

void TestLanguageModel::fileKeepsTheModel() {
    const SparseLanguageModel model = SmallModel();
    QVERIFY(!model.logProbabilities[4].empty());
    QVERIFY(!model.logBackoffs[4].empty());
    QVERIFY(!model.sixLogProbabilities.empty());
    QVERIFY(!model.sixLogBackoffs.empty());
    QVERIFY(ParseLanguageModel(SerializeLanguageModel(model)) == model);
}

void TestLanguageModel::damagedFilesAreRefused_data() {
    const std::string good = SerializeLanguageModel(SmallModel());
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return QByteArray::fromStdString(bytes);
    };
    QTest::newRow("empty file") << QByteArray()
                                << QString("not a language model file of this program");
    QTest::newRow("foreign file") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000")
                                  << QString("not a language model file of this program");
    QTest::newRow("newer version")
        << changed(8, 3) << QString("language model version 3, this program reads version 2");
    QTest::newRow("flipped byte in the data")
        << changed(good.size() / 2, char(good[good.size() / 2] ^ 0x10))
        << QString("checksum mismatch: the file is damaged");
    QTest::newRow("bytes after the end")
        << QByteArray::fromStdString(good + "x") << QString("malformed: data after the end");
}

void TestLanguageModel::damagedFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QCOMPARE(Refusal(bytes.toStdString()), reason);
}

void TestLanguageModel::everyTruncationIsRefused() {
    const std::string good = SerializeLanguageModel(SmallModel());
    for (std::size_t length = 0; length < good.size(); ++length)
        QVERIFY2(!Refusal(std::string_view(good).substr(0, length)).isEmpty(),
                 qPrintable(QString("taken when cut to %1 bytes").arg(length)));
}

void TestLanguageModel::missingFileNamesTheReason() {
    QTemporaryDir dir;
    try {
        ReadLanguageModelFile((dir.path() + "/none.kclm").toStdString());
        QFAIL("a missing file was read");
    } catch (const ModelFileError& error) {
        QCOMPARE(QString(error.what()), QString("No such file or directory"));
    }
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
    const LanguageModel model(SmallModel());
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

void TestLanguageModel::builtModelPrefersGerman() {
    const LanguageModel model(ReadLanguageModelFile(KC_LANGUAGE_MODEL));
    QVERIFY(model.LogProbability(5, Code("SCHEN")) > model.LogProbability(5, Code("SCHEQ")));
    QVERIFY(model.LogProbability(2, Code("ER")) > model.LogProbability(2, Code("XQ")));
    QVERIFY(model.LetterCounts()['E' - 'A'] > model.LetterCounts()['Q' - 'A'] * 50);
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
    const LanguageModel model(SmallModel());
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
    const LanguageModel built(ReadLanguageModelFile(KC_LANGUAGE_MODEL));
    QVERIFY(WordScore("DERHUNDBELLT", built) > WordScore("DEQHUNBBELLT", built));
}

QTEST_APPLESS_MAIN(TestLanguageModel)
#include "tst_LanguageModel.moc"
