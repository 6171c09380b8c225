/*
 * Feeds byte strings to TextDecoder and Utf8Decoder and compares the results with tables, with the
 * same bytes cut into pieces, and with the portable loops. Decode and Utf8Blocks take a list of
 * pieces, so a whole text and its splits go the same way. Finish has to follow the last piece,
 * because a decoder may hold back bytes whose meaning depends on what comes next. Qt repeats the
 * tests for each row of the global table that initTestCase_data fills.
 */
#include "Cp1252Literal.h"
#include "EveryVectorLoop.h"
#include "TextDecoder.h"
#include "TextInTests.h"
#include "Utf8Blocks.h"

#include <QTest>

#include <random>

Q_DECLARE_METATYPE(textinput::Encoding)

// The decoder alone: what it makes of a text, and that the pieces it is given change nothing.
class TestTextDecoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddEveryVectorLoop(); }
    // Qt calls this before every test and each of its data rows, so a limit changed inside a test
    // does not carry over into the next.
    void init() { UseVectorLoopOfRow(); }
    void decodes_data();
    void decodes();
    void sameResultAtEverySplit_data();
    void sameResultAtEverySplit();
    void longTextWithoutAsciiIsNotHeldBack();
    void decodesAsThePortableLoopsDo();
    void decodesToUtf8_data();
    void decodesToUtf8();
    // Qt finds a table only by the _data name of its test, so the shared rows need this forwarding
    // call.
    void sameBlocksAtEverySplit_data() { sameResultAtEverySplit_data(); }
    void sameBlocksAtEverySplit();
};

namespace {

using textinput::Encoding;
using textinput::TextDecoder;

// One fresh decoder reads all pieces in order and appends to the same Text. A list with a single
// piece gives the result for the whole text, against which the splits are held.
Text Decode(Encoding encoding, const std::vector<std::string_view>& pieces) {
    TextDecoder decoder(encoding);
    Text text;
    for (const std::string_view piece : pieces)
        decoder.Decode(piece, text);
    decoder.Finish(text);
    return text;
}

// Calls check(whole, pieces) for every split of bytes into three pieces.
template <typename Check> void ForEverySplit(const QByteArray& bytes, Check&& check) {
    // The pieces are views into this copy, valid only while check runs.
    const std::string whole = bytes.toStdString();
    const std::string_view all = whole;
    // Both loops include the size itself, so the first, middle or last piece may be empty. A text
    // of n bytes has (n + 1)(n + 2) / 2 splits: 3 bytes give 10. The QFAIL ends this helper only;
    // the calling test goes on with its next encoding.
    for (std::size_t first = 0; first <= all.size(); ++first)
        for (std::size_t second = first; second <= all.size(); ++second)
            if (!check(all, {all.substr(0, first), all.substr(first, second - first),
                             all.substr(second)}))
                QFAIL(qPrintable(QStringLiteral("split at %1 and %2").arg(first).arg(second)));
}

} // namespace

void TestTextDecoder::decodes_data() {
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Text>("text");
    QTest::addColumn<Encoding>("decided");
    // Bytes below 128 mean the same in both encodings, so Decided still answers Detect after
    // Finish.
    QTest::newRow("ASCII decides nothing")
        << Encoding::Detect << QByteArray("Hallo\r\n") << Text("Hallo\r\n") << Encoding::Detect;
    QTest::newRow("UTF-8 umlauts") << Encoding::Detect << QByteArray("Grüße, Jäger €")
                                   << Cp1252("Grüße, Jäger €") << Encoding::Utf8;
    // FC can never begin a UTF-8 sequence, which rules that encoding out. The literal is cut
    // before the e because the hex escape would otherwise take it as a further digit.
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
    // One question mark stands for a character, not for a byte: the first takes three bytes here,
    // the second four.
    QTest::newRow("outside Windows-1252")
        << Encoding::Detect << QByteArray("\xE2\x84\x96 \xF0\x9F\x98\x80") << Text("? ?")
        << Encoding::Utf8;
    // The ä has already settled UTF-8, so broken bytes no longer turn the text into Windows-1252.
    // ED A0 80 would be a surrogate and F4 90 80 80 lies above U+10FFFF; no byte of either can be
    // joined to the next, which gives three and four marks, and the cut C3 gives one.
    QTest::newRow("later broken sequences, each a character")
        << Encoding::Detect << QByteArray("ä \xED\xA0\x80 \xF4\x90\x80\x80 \xC3")
        << Cp1252("ä ??? ???? ?") << Encoding::Utf8;
    QTest::newRow("forced UTF-8") << Encoding::Utf8
                                  << QByteArray("\xFC"
                                                "ber")
                                  << Text("?ber") << Encoding::Utf8;
    // CC and 88 are two characters of their own here, so nothing is composed with the a.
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
    QCOMPARE(textinput::DecodeText(bytes.toStdString(), encoding), text);
}

void TestTextDecoder::sameResultAtEverySplit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts and sharp s") << QByteArray("Größe Übermaß ä");
    QTest::newRow("letters and combining marks") << QByteArray("xa\xCC\x88o\xCC\x88\xCC\x81"
                                                               "e\xCC\x81y");
    // U+0304 composes with the ä before it to U+01DF, so the ä cannot be given on until the next
    // character is known.
    QTest::newRow("mark after an umlaut") << QByteArray("A\xC3\xA4\xCC\x84z");
    QTest::newRow("three- and four-byte sequences") << QByteArray("7€\xF0\x9F\x98\x80\r\n8");
    // The three jamo join into one syllable, U+AC01; a cut between them must not change that.
    QTest::newRow("Hangul jamo composed") << QByteArray("a\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8z");
    QTest::newRow("broken sequences in UTF-8") << QByteArray("ä\xE2\x82 \xC3\xFF\xF0\x9F\x98");
    // E4 followed by FC is not UTF-8 and settles the matter. The C3 A4 at the end must then stay
    // two characters, though in UTF-8 it would be an ä.
    QTest::newRow("Windows-1252 decided late") << QByteArray("abc\xE4\xFC\xDF"
                                                             "def\xC3\xA4");
    // E2 82 could still become a whole sequence, so only Finish can know that it is broken.
    QTest::newRow("cut sequence decides Windows-1252") << QByteArray("ab\xE2\x82");
    QTest::newRow("byte-order mark and CR LF") << QByteArray("\xEF\xBB\xBF"
                                                             "ab\r\ncd\r\n");
    QTest::newRow("emoji sequences") << QByteArray("👍🏽👨‍👩‍👧🇩🇪🇦🇹x");
}

void TestTextDecoder::sameResultAtEverySplit() {
    QFETCH(QByteArray, bytes);
    for (const Encoding encoding : {Encoding::Detect, Encoding::Utf8, Encoding::Windows1252}) {
        // The piece points into a temporary string, which lives until this statement ends, after
        // Decode has returned a Text of its own.
        const Text expected = Decode(encoding, {bytes.toStdString()});
        ForEverySplit(bytes, [&](std::string_view, const std::vector<std::string_view>& pieces) {
            const Text text = Decode(encoding, pieces);
            if (text != expected)
                qWarning("%s, whole: %s", QTest::toString(text), QTest::toString(expected));
            return text == expected;
        });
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
    // 4096 is 3 * 1365 + 1, so the first piece ends after the first byte of a character and the
    // decoder has to carry such remainders over.
    for (std::size_t start = 0; start < ideographs.size(); start += 4096)
        decoder.Decode(std::string_view(ideographs).substr(start, 4096), text);
    // Checked before Finish, which would release whatever was held back. Each ideograph becomes
    // one question mark, so more than half of the 100000 must be out by now.
    QVERIFY2(text.size() > 50000, qPrintable(QString::number(text.size())));
    decoder.Finish(text);
    QCOMPARE(text, Text(100000, '?'));
}

void TestTextDecoder::decodesAsThePortableLoopsDo() {
    // The vector loops convert whole blocks of ASCII and Latin-1 and leave every other block to
    // the portable loops: texts of a few blocks, mostly German, with what must stop a block
    // (C1 controls, combining marks, longer and broken sequences) now and then.
    const std::vector<std::string_view> common = {
        "e", "n", " ", "Der ", ".", "\r\n", "\xC3\xA4", "\xC3\x9F", "\xC3\xBC", "\xC2\xA0"};
    const std::vector<std::string_view> rare = {
        "\xC2\x85", "\xCC\x88", "\xE2\x82\xAC", "\xC3", "\xFF", "\xF0\x9F\x98\x80", "\xC2\x9F"};
    // A fixed seed draws the same texts in every run, so a failure can be repeated.
    std::mt19937 random(1886);
    QFETCH_GLOBAL(VectorLoops, loops);
    for (int run = 0; run < 3000; ++run) {
        std::string bytes;
        const std::size_t length = random() % 400;
        // Sequences are added whole, so a text may run up to three bytes past the drawn length.
        // About one in forty is a rare one.
        while (bytes.size() < length)
            bytes += random() % 40 == 0 ? rare[random() % rare.size()]
                                        : common[random() % common.size()];
        for (const Encoding encoding : {Encoding::Detect, Encoding::Utf8}) {
            const Text text = Decode(encoding, {bytes});
            // The limit applies to all decoders, so it is put back before the comparison, which
            // returns on failure. Left at Portable, the later runs would compare the portable
            // loops with themselves.
            LimitVectorLoops(VectorLoops::Portable);
            const Text portable = Decode(encoding, {bytes});
            LimitVectorLoops(loops);
            QCOMPARE(text, portable);
        }
    }
}

void TestTextDecoder::decodesToUtf8_data() {
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    // Only a mark at the very start is dropped; the same three bytes further on are kept as a
    // character.
    QTest::newRow("byte-order mark dropped") << Encoding::Detect
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "ab\xEF\xBB\xBF")
                                             << QByteArray("ab\xEF\xBB\xBF");
    QTest::newRow("byte-order mark of a forced UTF-8 file") << Encoding::Utf8
                                                            << QByteArray("\xEF\xBB\xBF"
                                                                          "a")
                                                            << QByteArray("a");
    QTest::newRow("forced Windows-1252 keeps its three characters")
        << Encoding::Windows1252 << QByteArray("\xEF\xBB\xBF") << QByteArray("ï»¿");
    // The text ends inside the sequence, so Detect falls back to Windows-1252 and both bytes come
    // out as characters instead of being lost as part of a mark.
    QTest::newRow("start of a mark only")
        << Encoding::Detect << QByteArray("\xEF\xBB") << QByteArray("ï»");
    // Unlike TextDecoder, this decoder neither composes marks nor replaces what Windows-1252
    // lacks.
    QTest::newRow("marks and characters outside Windows-1252 as they came")
        << Encoding::Detect << QByteArray("a\xCC\x88 漢 😀") << QByteArray("a\xCC\x88 漢 😀");
    QTest::newRow("Windows-1252 decided by the first sequence") << Encoding::Detect
                                                                << QByteArray("Gr\xFC\xDF"
                                                                              "e \x80")
                                                                << QByteArray("Grüße €");
    // FF and the cut C3 each become U+FFFD, written EF BF BD, where TextDecoder gives a question
    // mark.
    QTest::newRow("later broken sequences replaced")
        << Encoding::Detect << QByteArray("ä\xFF\xC3") << QByteArray("ä\xEF\xBF\xBD\xEF\xBF\xBD");
}

void TestTextDecoder::decodesToUtf8() {
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    textinput::Utf8Decoder decoder(encoding);
    std::string result;
    decoder.Decode(bytes.toStdString(), result);
    decoder.Finish(result);
    QCOMPARE(QByteArray::fromStdString(result), utf8);
}

void TestTextDecoder::sameBlocksAtEverySplit() {
    QFETCH(QByteArray, bytes);
    for (const Encoding encoding : {Encoding::Detect, Encoding::Utf8, Encoding::Windows1252}) {
        // With only two groups to a line, even these short rows reach line breaks, so the count
        // kept between pieces is tested too.
        const std::string expected = Utf8Blocks(encoding, {bytes.toStdString()}, 2);
        ForEverySplit(bytes, [&](std::string_view, const std::vector<std::string_view>& pieces) {
            const std::string blocks = Utf8Blocks(encoding, pieces, 2);
            if (blocks != expected)
                qWarning("%s, whole: %s", blocks.c_str(), expected.c_str());
            return blocks == expected;
        });
    }
}

QTEST_APPLESS_MAIN(TestTextDecoder)
#include "tst_TextDecoder.moc"
