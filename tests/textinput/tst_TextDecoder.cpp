#include "Cp1252Literal.h"
#include "TextDecoder.h"
#include "TextInTests.h"

#include <QTest>

Q_DECLARE_METATYPE(cli::Encoding)

// The decoder alone: what it makes of a text, and that the pieces it is given change nothing.
class TestTextDecoder : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void sameResultAtEverySplit_data();
    void sameResultAtEverySplit();
    void longTextWithoutAsciiIsNotHeldBack();
};

namespace {

using cli::Encoding;
using cli::TextDecoder;

Text Decode(Encoding encoding, const std::vector<std::string_view>& pieces) {
    TextDecoder decoder(encoding);
    Text text;
    for (const std::string_view piece : pieces)
        decoder.Decode(piece, text);
    decoder.Finish(text);
    return text;
}

} // namespace

void TestTextDecoder::decodes_data() {
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Text>("text");
    QTest::addColumn<Encoding>("decided");
    QTest::newRow("ASCII decides nothing")
        << Encoding::Detect << QByteArray("Hallo\r\n") << Text("Hallo\r\n") << Encoding::Detect;
    QTest::newRow("UTF-8 umlauts") << Encoding::Detect << QByteArray("Grüße, Jäger €")
                                   << Cp1252("Grüße, Jäger €") << Encoding::Utf8;
    QTest::newRow("Windows-1252") << Encoding::Detect
                                  << QByteArray("Gr\xFC\xDF"
                                                "e")
                                  << Cp1252("Grüße") << Encoding::Windows1252;
    QTest::newRow("combining marks composed")
        << Encoding::Detect << QByteArray("a\xCC\x88U\xCC\x88 e\xCC\x81") << Cp1252("äÜ é")
        << Encoding::Utf8;
    // The marks are put in their canonical order first: the dot below is composed with the a.
    QTest::newRow("marks ordered before composing")
        << Encoding::Detect << QByteArray("a\xCC\x88\xCC\xA3") << Text("??") << Encoding::Utf8;
    QTest::newRow("outside Windows-1252")
        << Encoding::Detect << QByteArray("\xE2\x84\x96 \xF0\x9F\x98\x80") << Text("? ?")
        << Encoding::Utf8;
    QTest::newRow("later broken sequences, each a character")
        << Encoding::Detect << QByteArray("ä \xED\xA0\x80 \xF4\x90\x80\x80 \xC3")
        << Cp1252("ä ??? ???? ?") << Encoding::Utf8;
    QTest::newRow("forced UTF-8") << Encoding::Utf8
                                  << QByteArray("\xFC"
                                                "ber")
                                  << Text("?ber") << Encoding::Utf8;
    QTest::newRow("forced Windows-1252") << Encoding::Windows1252 << QByteArray("a\xCC\x88")
                                         << Text("a\xCC\x88") << Encoding::Windows1252;
}

void TestTextDecoder::decodes() {
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(Text, text);
    QFETCH(Encoding, decided);
    TextDecoder decoder(encoding);
    Text result;
    decoder.Decode(bytes.toStdString(), result);
    decoder.Finish(result);
    QCOMPARE(result, text);
    QCOMPARE(decoder.Decided(), decided);
    QCOMPARE(cli::DecodeText(bytes.toStdString(), encoding), text);
}

void TestTextDecoder::sameResultAtEverySplit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts and sharp s") << QByteArray("Größe Übermaß ä");
    QTest::newRow("letters and combining marks") << QByteArray("xa\xCC\x88o\xCC\x88\xCC\x81"
                                                               "e\xCC\x81y");
    QTest::newRow("mark after an umlaut") << QByteArray("A\xC3\xA4\xCC\x84z");
    QTest::newRow("three- and four-byte sequences") << QByteArray("7€\xF0\x9F\x98\x80\r\n8");
    QTest::newRow("Hangul jamo composed") << QByteArray("a\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8z");
    QTest::newRow("broken sequences in UTF-8") << QByteArray("ä\xE2\x82 \xC3\xFF\xF0\x9F\x98");
    QTest::newRow("Windows-1252 decided late") << QByteArray("abc\xE4\xFC\xDF"
                                                             "def\xC3\xA4");
    QTest::newRow("cut sequence decides Windows-1252") << QByteArray("ab\xE2\x82");
}

void TestTextDecoder::sameResultAtEverySplit() {
    QFETCH(QByteArray, bytes);
    const std::string whole = bytes.toStdString();
    const std::string_view all = whole;
    for (const Encoding encoding : {Encoding::Detect, Encoding::Utf8, Encoding::Windows1252}) {
        const Text expected = Decode(encoding, {all});
        for (std::size_t first = 0; first <= all.size(); ++first)
            for (std::size_t second = first; second <= all.size(); ++second) {
                const Text pieces =
                    Decode(encoding, {all.substr(0, first), all.substr(first, second - first),
                                      all.substr(second)});
                if (pieces != expected)
                    QFAIL(qPrintable(QStringLiteral("split at %1 and %2: %3, whole: %4")
                                         .arg(first)
                                         .arg(second)
                                         .arg(QTest::toString(pieces))
                                         .arg(QTest::toString(expected))));
            }
    }
}

void TestTextDecoder::longTextWithoutAsciiIsNotHeldBack() {
    // A line of CJK without a space or line break: what has been read is given on, before the
    // end, where no character can reach back.
    std::string ideographs;
    for (int k = 0; k < 100000; ++k)
        ideographs += "\xE4\xB8\x80"; // U+4E00
    TextDecoder decoder(Encoding::Detect);
    Text text;
    for (std::size_t start = 0; start < ideographs.size(); start += 4096)
        decoder.Decode(std::string_view(ideographs).substr(start, 4096), text);
    QVERIFY2(text.size() > 50000, qPrintable(QString::number(text.size())));
    decoder.Finish(text);
    QCOMPARE(text, Text(100000, '?'));
}

QTEST_APPLESS_MAIN(TestTextDecoder)
#include "tst_TextDecoder.moc"
