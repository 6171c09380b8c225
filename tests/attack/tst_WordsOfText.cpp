#include "WordsOfText.h"

#include "TextInTests.h"

#include <QTest>

// A text as written, read for the search: its letters raised, a mark for the letters outside
// A-Z within a word, one break between two words.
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
    QTest::newRow("an umlaut in UTF-8 is one mark") << Text("gr\xC3\xBC\xC3\x9F"
                                                            "e")
                                                    << Text("GR*E");
    QTest::newRow("an umlaut in windows-1252 is one mark") << Text("gr\xFC\xDF"
                                                                   "e")
                                                           << Text("GR*E");
    // The bytes beside the letters in ASCII, which a case fold could take for letters.
    QTest::newRow("bytes beside the letters") << Text("@A[Z`a{z") << Text("A Z A Z");
    QTest::newRow("sharp s in windows-1252") << Text("Stra\xDF"
                                                     "e")
                                             << Text("STRA*E");
    QTest::newRow("an umlaut that starts a word") << Text("das \xC3\xBC"
                                                          "ber")
                                                  << Text("DAS *BER");
    QTest::newRow("an umlaut that ends a word") << Text("da\xDF er") << Text("DA* ER");
    QTest::newRow("an accented letter") << Text("Caf\xC3\xA9 au lait") << Text("CAF* AU LAIT");
    QTest::newRow("an umlaut alone is no word") << Text("a \xFC b \xC3\x9F") << Text("A B");
    // A mark only for the bytes of a letter: punctuation outside ASCII breaks, in either
    // encoding, and so does the byte order mark.
    QTest::newRow("quotation marks in UTF-8")
        << Text("\xE2\x80\x9EGr\xC3\xBCn\xE2\x80\x9C sagt") << Text("GR*N SAGT");
    QTest::newRow("quotation marks in windows-1252")
        << Text("\x84Gr\xFCn\x93 sagt") << Text("GR*N SAGT");
    QTest::newRow("no-break spaces and dashes")
        << Text("ein\xC2\xA0Wort\xA0oder\xE2\x80\x93zwei\x96"
                "drei")
        << Text("EIN WORT ODER ZWEI DREI");
    QTest::newRow("the byte order mark") << Text("\xEF\xBB\xBF"
                                                 "Ende")
                                         << Text("ENDE");
    QTest::newRow("hyphens break") << Text("E-Mail") << Text("E MAIL");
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
    const Text written = ", \xC3\x9C"
                         "ber den -- gr\xC3\xBCnen\r\nSeiten, da\xDF.";
    Text words;
    WordsOfText reader;
    for (const char c : written)
        reader.Take(std::string_view(&c, 1), words);
    QCOMPARE(words, WordsOf(written));
    QCOMPARE(words, Text("*BER DEN GR*NEN SEITEN DA*"));
}

QTEST_APPLESS_MAIN(TestWordsOfText)
#include "tst_WordsOfText.moc"
