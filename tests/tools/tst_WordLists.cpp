#include "WordLists.h"

#include "WordScore.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>

namespace {

// A list in a file of its own, read back; nothing when it is refused.
std::optional<WordList> Read(const QTemporaryDir& dir, const std::string& json,
                             bool ranked = true) {
    const std::string path = (dir.path() + "/list.json").toStdString();
    std::ofstream(path, std::ios::binary) << json;
    return ReadWordList(path, ranked);
}

WordList Ranked(std::vector<Text> words) {
    WordList list;
    list.clean = words;
    list.broken = std::move(words);
    return list;
}

std::optional<int> LogOf(const std::vector<WordEntry>& words, const Text& word) {
    for (const WordEntry& entry : words)
        if (entry.letters == word)
            return entry.value;
    return std::nullopt;
}

} // namespace

class TestWordLists : public QObject {
    Q_OBJECT

private slots:
    void entriesAreReadAsTheModelsWords();
    void malformedListsAreRefused_data();
    void malformedListsAreRefused();
    void sharesFollowZipfsLaw();
    void listsWeighWhereTheyHelp();
    void mixedWordsKeepTheMostGainful();
};

// Each entry as one clean word and one with its in-word marks; an entry of no word or of two,
// and the markup a dump counted among its words, left out.
void TestWordLists::entriesAreReadAsTheModelsWords() {
    QTemporaryDir dir;
    const std::optional<WordList> list =
        Read(dir, "[\"ich\", \"größe\",\"url\", \"mr.\", \"20\", \"de vries\", \"über\"]\n");
    QVERIFY(list);
    QCOMPARE(list->clean, (std::vector<Text>{"ICH", "GROESZE", "MR", "UEBER"}));
    QCOMPARE(list->broken, (std::vector<Text>{"ICH", "GR*E", "MR", "*BER"}));
    QVERIFY(list->ranked);
    QVERIFY(!Read(dir, "[\"ich\"]", false)->ranked);
    QVERIFY(Read(dir, " [ ] ")->clean.empty());
}

void TestWordLists::malformedListsAreRefused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("an object") << QByteArray("{\"ich\": 1}");
    QTest::newRow("unterminated array") << QByteArray("[\"ich\", \"du\"");
    QTest::newRow("unterminated string") << QByteArray("[\"ich");
    QTest::newRow("a number among the words") << QByteArray("[\"ich\", 3]");
}

void TestWordLists::malformedListsAreRefused() {
    QFETCH(QByteArray, json);
    QTemporaryDir dir;
    QVERIFY(!Read(dir, json.toStdString()));
    QVERIFY(!ReadWordList((dir.path() + "/missing.json").toStdString(), true));
}

void TestWordLists::sharesFollowZipfsLaw() {
    const std::vector<Text> words{"DER", "DIE", "UND", "IN"};
    for (const double exponent : {0.5, 1.0, 1.3}) {
        const WordShares shares = ListShares(words, true, exponent);
        double sum = 0;
        for (const auto& [word, share] : shares)
            sum += share;
        QVERIFY(std::abs(sum - 1) < 1e-12);
        QVERIFY(std::abs(shares.at("DER") / shares.at("UND") - std::pow(3.0, exponent)) < 1e-9);
    }
    const WordShares unranked = ListShares(words, false, 1.0);
    QCOMPARE(unranked.at("DER"), 0.25);
    QCOMPARE(unranked.at("IN"), 0.25);
    // Two entries that clean to one word share it.
    QCOMPARE(ListShares({"DER", "DER"}, false, 1.0).at("DER"), 1.0);
}

// A list of the development words weighs, and makes no source's words less likely; a list of
// words that no development text holds weighs nothing.
void TestWordLists::listsWeighWhereTheyHelp() {
    const WordShares documents{{"DER", 0.5}, {"HUND", 0.5}};
    const WordCountMap animals{{"DER", 3}, {"HUND", 2}, {"KATZE", 2}, {"MAUS", 1}};
    const WordCountMap manual{{"DER", 2}, {"DATEI", 1}};
    const std::vector<WordList> lists{Ranked({"KATZE", "MAUS", "DATEI"}),
                                      Ranked({"QUARK", "XYLOFON"})};
    const WordListFit fit = FitWordLists(documents, lists, &WordList::clean, {&animals, &manual});
    QVERIFY2(fit.weights[0] > 0.05, qPrintable(QString::number(fit.weights[0])));
    QVERIFY2(fit.weights[1] < 0.01, qPrintable(QString::number(fit.weights[1])));
    QCOMPARE(fit.meanLogs.size(), std::size_t(2));
    for (std::size_t s = 0; s < 2; ++s)
        QVERIFY(fit.meanLogs[s] >= fit.aloneMeanLogs[s]);
    QVERIFY(fit.meanLogs[0] > fit.aloneMeanLogs[0]);
}

// Every word of the documents stays; of the lists' own words the most gainful, a word above the
// cost of its letters unknown.
void TestWordLists::mixedWordsKeepTheMostGainful() {
    const WordShares documents{{"DER", 0.6}, {"HUND", 0.4}};
    const std::vector<WordList> lists{Ranked({"KATZE", "MAUS", "ZWIEBELKUCHEN"})};
    const WordListFit fit{1.0, {0.5}, {}, {}};
    const std::vector<WordEntry> all =
        MixedWordEntries(documents, lists, &WordList::clean, fit, 10);
    QCOMPARE(all.size(), std::size_t(5));
    QCOMPARE(LogOf(all, "DER"), std::optional<int>(int(std::round(std::log(0.3) * kLogScale))));
    const double katze = 0.5 / (1 + 0.5 + 1.0 / 3);
    QCOMPARE(LogOf(all, "KATZE"), std::optional<int>(int(std::round(std::log(katze) * kLogScale))));
    // One of the lists' words: the first gains most, 0.27 * (log 0.27 + 20) against the long
    // one's 0.09 * (log 0.09 + 52).
    const std::vector<WordEntry> one = MixedWordEntries(documents, lists, &WordList::clean, fit, 1);
    QCOMPARE(one.size(), std::size_t(3));
    QVERIFY(LogOf(one, "KATZE"));
    QVERIFY(LogOf(one, "HUND"));
    // A word whose share is below its letters unknown is never read as a word.
    const WordListFit faint{1.0, {1e-9}, {}, {}};
    const std::vector<WordEntry> few =
        MixedWordEntries(documents, lists, &WordList::clean, faint, 10);
    QVERIFY(!LogOf(few, "MAUS"));
    QVERIFY(LogOf(few, "ZWIEBELKUCHEN"));
}

QTEST_APPLESS_MAIN(TestWordLists)
#include "tst_WordLists.moc"
