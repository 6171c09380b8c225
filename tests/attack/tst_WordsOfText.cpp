#include "WordsOfText.h"

#include "TextInTests.h"

#include <QTest>

// A text as written, read for the search: its letters raised, one break between two words.
class TestWordsOfText : public QObject {
    Q_OBJECT
private slots:
    void wordsAreTheLettersBetweenOtherBytes_data();
    void wordsAreTheLettersBetweenOtherBytes();
    void piecesGiveTheWordsOfTheWhole();
};

void TestWordsOfText::wordsAreTheLettersBetweenOtherBytes_data() {
    QTest::addColumn<Text>("written");
    QTest::addColumn<Text>("words");
    QTest::newRow("small and capital letters") << Text("Auf den") << Text("AUF DEN");
    QTest::newRow("a run of other bytes is one break")
        << Text("ja,  --\r\nnein") << Text("JA NEIN");
    QTest::newRow("none at either end") << Text("\n\t (1.) Ende! \n") << Text("ENDE");
    QTest::newRow("an umlaut in UTF-8 breaks a word") << Text("gr\xC3\xBC\xC3\x9F"
                                                              "e")
                                                      << Text("GR E");
    QTest::newRow("an umlaut in windows-1252 breaks a word") << Text("gr\xFC\xDF"
                                                                     "e")
                                                             << Text("GR E");
    // The bytes beside the letters in ASCII, which a case fold could take for letters.
    QTest::newRow("bytes beside the letters") << Text("@A[Z`a{z") << Text("A Z A Z");
    QTest::newRow("sharp s in windows-1252 breaks a word") << Text("Stra\xDF"
                                                                   "e")
                                                           << Text("STRA E");
    QTest::newRow("digits break") << Text("Seite12oben") << Text("SEITE OBEN");
    QTest::newRow("line ends and tabs") << Text("eins\r\n\tzwei\n") << Text("EINS ZWEI");
    QTest::newRow("no letters") << Text("-- 42 --") << Text();
    QTest::newRow("empty") << Text() << Text();
}

void TestWordsOfText::wordsAreTheLettersBetweenOtherBytes() {
    QFETCH(Text, written);
    QFETCH(Text, words);
    QCOMPARE(WordsOf(written), words);
}

void TestWordsOfText::piecesGiveTheWordsOfTheWhole() {
    const Text written = ", Auf den -- leeren\r\nSeiten.";
    Text words;
    WordsOfText reader;
    for (const char c : written)
        reader.Take(std::string_view(&c, 1), words);
    QCOMPARE(words, WordsOf(written));
    QCOMPARE(words, Text("AUF DEN LEEREN SEITEN"));
}

QTEST_APPLESS_MAIN(TestWordsOfText)
#include "tst_WordsOfText.moc"
