/*
 * Checks the conversions between the program's Windows-1252 strings and QString, first for text in
 * one line and then for text with line breaks. Characters with no code must become one question
 * mark each, and decomposed umlauts must be composed before they are looked up. The line functions
 * also turn breaks into LF for Qt and into CR LF on the way back.
 */
#include "Cp1252.h"

#include <QTest>

using namespace forms;

// Texts cross between the program's Windows-1252 and Qt's Unicode.
class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip();
    void unicodeBecomesWindows1252_data();
    void unicodeBecomesWindows1252();
    void linesEndInLfForQtAndInCrLfForTheProgram_data();
    void linesEndInLfForQtAndInCrLfForTheProgram();
};

void TestCp1252::everyByteSurvivesARoundTrip() {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(char(byte));
    const QString unicode = ToQString(all);
    // One QChar per byte, the zero byte included, so places in the two texts correspond.
    QCOMPARE(unicode.size(), 256);
    QCOMPARE(unicode[0x80], QChar(0x20AC));
    QCOMPARE(FromQString(unicode), all);
}

void TestCp1252::unicodeBecomesWindows1252_data() {
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii") << "Hallo 1!" << QByteArray("Hallo 1!");
    QTest::newRow("precomposed umlaut") << QString::fromUtf8("Größe")
                                        << QByteArray("Gr\xF6\xDF"
                                                      "e");
    // The u and the combining diaeresis after it become the single byte FC, although the mark
    // alone has no code.
    QTest::newRow("decomposed umlaut is composed") << QString::fromUtf8("u\u0308ber")
                                                   << QByteArray("\xFC"
                                                                 "ber");
    QTest::newRow("euro sign") << QString::fromUtf8("5 €") << QByteArray("5 \x80");
    // Capital sharp s has no code of its own; it is written as the small one.
    QTest::newRow("capital sharp s becomes sharp s") << QString::fromUtf8("GROẞE ẞ")
                                                     << QByteArray("GRO\xDF"
                                                                   "E \xDF");
    // Compatibility characters are not resolved into plain letters: the long s does not become s,
    // nor the ligature fi. U+1E9D stands directly before the capital sharp s, which does have a
    // replacement.
    QTest::newRow("long s, its neighbour U+1E9D and a ligature have no code")
        << QString::fromUtf8("ſ\u1E9Dﬁ") << QByteArray("???");
    QTest::newRow("cyrillic has no code") << QString::fromUtf8("Жa") << QByteArray("?a");
    // The emoji takes two UTF-16 units in the QString but must give one question mark, not two.
    QTest::newRow("emoji is one character") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    // Half a surrogate pair counts as one character without a code, and the x after it must not be
    // swallowed as its other half.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
    QTest::newRow("combining mark without base") << QString::fromUtf8("\u0301") << QByteArray("?");
    // The expected value is made from a count and a character, as an array made from the bare
    // literal would be empty.
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray(1, '\0');
}

void TestCp1252::unicodeBecomesWindows1252() {
    QFETCH(QString, unicode);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(FromQString(unicode)), expected);
}

// The third column is needed because the way back does not restore what was there: a lone CR or LF
// returns as CR LF.
void TestCp1252::linesEndInLfForQtAndInCrLfForTheProgram_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QByteArray>("back");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\nb\n" << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR and LF")
        << QByteArray("a\rb\nc") << "a\nb\nc" << QByteArray("a\r\nb\r\nc");
    // The first CR is a break by itself, and the CR LF behind it is a second one, not a third.
    QTest::newRow("CR before CR LF") << QByteArray("\r\r\n") << "\n\n" << QByteArray("\r\n\r\n");
    // The two characters form one break just in the order CR LF; the other way round they count
    // separately.
    QTest::newRow("LF CR is two breaks") << QByteArray("\n\r") << "\n\n" << QByteArray("\r\n\r\n");
    QTest::newRow("umlauts and the euro sign")
        << QByteArray("\xC4\r\n\x80") << "Ä\n€" << QByteArray("\xC4\r\n\x80");
    QTest::newRow("no break") << QByteArray("ABC") << "ABC" << QByteArray("ABC");
    QTest::newRow("empty") << QByteArray() << "" << QByteArray();
}

void TestCp1252::linesEndInLfForQtAndInCrLfForTheProgram() {
    QFETCH(QByteArray, program);
    QFETCH(QString, qt);
    QFETCH(QByteArray, back);
    QCOMPARE(LinesToQString(program.toStdString()), qt);
    QCOMPARE(QByteArray::fromStdString(LinesFromQString(qt)), back);
    // Apart from its breaks, a text converts as it does in one line.
    QCOMPARE(LinesFromQString(QString::fromUtf8("u\u0308\n😀")), std::string("\xFC\r\n?"));
}

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_Cp1252.moc"
