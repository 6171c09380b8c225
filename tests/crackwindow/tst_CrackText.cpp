#include "CrackText.h"
#include "TextInTests.h"

#include <QTest>

// The cipher text as the window reads it for the search, and decoded in its own shape.
class TestCrackText : public QObject {
    Q_OBJECT
private slots:
    void readsText_data();
    void readsText();
    void decodesInTheTextsShape();
};

void TestCrackText::readsText_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<bool>("keepBreaks");
    QTest::addColumn<Text>("searched");
    QTest::addColumn<int>("letters");
    QTest::newRow("words with breaks")
        << QByteArray("Der Mond, ist 3 auf.") << true << Text("DER MOND IST AUF") << 13;
    QTest::newRow("cleaned") << QByteArray("Der Mond, ist 3 auf.") << false
                             << Text("DERMONDISTDREIAUF") << 17;
    QTest::newRow("umlaut within a word") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                        "e")
                                          << true << Text("GR*E") << 3;
    QTest::newRow("five-letter blocks read without breaks")
        << QByteArray("MHJDC SMXNK BZQWH WBSWH S") << true << Text("MHJDCSMXNKBZQWHWBSWHS") << 21;
    QTest::newRow("three words of five letters keep their breaks")
        << QByteArray("Guten Abend Peter") << true << Text("GUTEN ABEND PETER") << 15;
    QTest::newRow("a word of five letters keeps its breaks")
        << QByteArray("Hallo Welt") << true << Text("HALLO WELT") << 9;
    QTest::newRow("umlaut cleaned") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                  "e")
                                    << false << Text("GROESZE") << 7;
}

void TestCrackText::readsText() {
    QFETCH(QByteArray, utf8);
    QFETCH(bool, keepBreaks);
    QFETCH(Text, searched);
    QFETCH(int, letters);
    const CrackText text = ReadCrackText(utf8.toStdString(), keepBreaks);
    QCOMPARE(text.searched, searched);
    QCOMPARE(text.breaks, searched.find(' ') != Text::npos || searched.find('*') != Text::npos);
    QCOMPARE(text.letters, std::uint64_t(letters));
    QCOMPARE(text.counts, CountLetters(searched));
    for (int x = 0; x < 26; ++x)
        QCOMPARE(text.present[std::size_t(x)], searched.find(char('A' + x)) != Text::npos);
}

void TestCrackText::decodesInTheTextsShape() {
    const Pairing rot13 = PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QCOMPARE(DecodeAsWritten(rot13, "Qre Zbaq, \xc3\xbc"
                                    "ore 3!\n"),
             std::string("Der Mond, \xc3\xbc"
                         "ber 3!\n"));
}

QTEST_APPLESS_MAIN(TestCrackText)
#include "tst_CrackText.moc"
