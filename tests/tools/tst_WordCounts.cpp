#include "TextDecoder.h"
#include "WordCounts.h"
#include "WordsOfText.h"

#include <QTest>

class TestWordCounts : public QObject {
    Q_OBJECT

private slots:
    void umlautsStayInTheirWords();
};

// The words of texts with breaks are counted as the solver reads such a text: an umlaut or ß is a
// mark within its word, and the clean spelling does not count.
void TestWordCounts::umlautsStayInTheirWords() {
    WordCountMap counts;
    CountBrokenWords(WordsOf(textinput::DecodeText("Die Größe, die Größe über alles, daß",
                                                   textinput::Encoding::Utf8)),
                     counts);
    const WordCountMap expected{{"DIE", 2}, {"GR*E", 2}, {"*BER", 1}, {"ALLES", 1}, {"DA*", 1}};
    QCOMPARE(counts, expected);
}

QTEST_APPLESS_MAIN(TestWordCounts)
#include "tst_WordCounts.moc"
