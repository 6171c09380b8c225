#include "TextDecoder.h"
#include "WordCounts.h"
#include "WordsOfText.h"

#include <QTest>

class TestWordCounts : public QObject {
    Q_OBJECT

private slots:
    void umlautsCutWordsIntoWordsOfTheirOwn();
};

// The words of texts with breaks are counted as the solver reads such a text: the pieces that an
// umlaut or ß cuts a word into count as words, and the clean spelling not at all.
void TestWordCounts::umlautsCutWordsIntoWordsOfTheirOwn() {
    WordCountMap counts;
    CountBrokenWords(WordsOf(textinput::DecodeText("Die Größe, die Größe über alles",
                                                   textinput::Encoding::Utf8)),
                     counts);
    const WordCountMap expected{{"DIE", 2}, {"GR", 2}, {"E", 2}, {"BER", 1}, {"ALLES", 1}};
    QCOMPARE(counts, expected);
}

QTEST_APPLESS_MAIN(TestWordCounts)
#include "tst_WordCounts.moc"
