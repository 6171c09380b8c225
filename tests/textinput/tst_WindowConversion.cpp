#include "Cp1252.h"
#include "TextDecoder.h"
#include "TextInTests.h"

#include <QTest>

#include <random>

// The command line reads a text into the same bytes as the window converts it from its text box,
// so that cleaning and encoding give the same result in both.
class TestWindowConversion : public QObject {
    Q_OBJECT
private slots:
    void convertsAsTheWindow_data();
    void convertsAsTheWindow();
    void convertsRandomTextsAsTheWindow();
};

namespace {

Text CommandLine(const QByteArray& utf8) {
    return textinput::DecodeText(utf8.toStdString(), textinput::Encoding::Utf8);
}

Text Window(const QByteArray& utf8) {
    return forms::FromQString(QString::fromUtf8(utf8));
}

} // namespace

void TestWindowConversion::convertsAsTheWindow_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("German") << QByteArray("Größe 2x, Jäger 07, Übermaß\r\n");
    QTest::newRow("Windows-1252 beyond Latin-1") << QByteArray("€ „Zitat“ – Œuvre ™ Ÿ š");
    QTest::newRow("decomposed umlauts") << QByteArray("a\xCC\x88o\xCC\x88u\xCC\x88 A\xCC\x88");
    QTest::newRow("accent composed, outside or inside Windows-1252")
        << QByteArray("e\xCC\x81 e\xCC\x82\xCC\x81 n\xCC\x83 a\xCC\x8A");
    QTest::newRow("marks in another order") << QByteArray("a\xCC\x88\xCC\xA3 a\xCC\xA3\xCC\x88");
    QTest::newRow("mark with nothing before it") << QByteArray("\xCC\x88"
                                                               "a");
    QTest::newRow("singletons") << QByteArray("\xE2\x84\xAB \xE2\x84\xA6 \xCD\xB4");
    QTest::newRow("C1 controls") << QByteArray("\xC2\x81\xC2\x80\xC2\x9D");
    QTest::newRow("Hangul jamo") << QByteArray("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8");
    QTest::newRow("outside the basic plane") << QByteArray("\xF0\x9F\x98\x80 \xF0\x9D\x85\x9E");
    QTest::newRow("capital sharp s") << QByteArray("GRO\xE1\xBA\x9E");
}

void TestWindowConversion::convertsAsTheWindow() {
    QFETCH(QByteArray, utf8);
    QCOMPARE(CommandLine(utf8), Window(utf8));
}

void TestWindowConversion::convertsRandomTextsAsTheWindow() {
    // Letters, marks and characters of every kind the conversion treats apart, in any order;
    // long enough for the vector loops' blocks of 32 bytes, and weighted to ASCII and Latin-1
    // so that many blocks hold only those.
    const std::vector<char32_t> pool = {
        'a',    'A',    'o',    'U',    'e',    'n',     ' ',    '\n',   '7',    0xE4,
        0xDF,   0xC5,   0xE9,   0x80,   0x81,   0x9D,    0x0300, 0x0301, 0x0308, 0x0323,
        0x0327, 0x030A, 0x0344, 0x1100, 0x1161, 0x11A8,  0xAC00, 0x212B, 0x2126, 0x20AC,
        0x201E, 0x0152, 0x4E00, 0x3099, 0x304B, 0x1F600, 0xFFFD, 0x0B47, 0x0B3E, 0x1E9E};
    std::mt19937 engine(1795);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> ascii(' ', '~');
    std::uniform_int_distribution<int> latin1(0x80, 0xFF);
    for (int run = 0; run < 5000; ++run) {
        std::u32string text;
        const int rare = kind(engine);
        for (int n = length(engine); n > 0; --n) {
            const int draw = kind(engine);
            text += draw < rare ? pool[pick(engine)]
                    : draw < 7  ? char32_t(ascii(engine))
                                : char32_t(latin1(engine));
        }
        const QByteArray utf8 = QString::fromUcs4(text.data(), qsizetype(text.size())).toUtf8();
        const Text window = Window(utf8);
        if (CommandLine(utf8) != window)
            QFAIL(qPrintable("differs on " + QString::fromUtf8(utf8.toPercentEncoding())));
    }
}

QTEST_APPLESS_MAIN(TestWindowConversion)
#include "tst_WindowConversion.moc"
