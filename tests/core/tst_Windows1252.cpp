/*
 * Checks the mapping between Windows-1252 bytes and Unicode code points in both directions, and
 * the _t literals that convert UTF-8 source text while compiling. A code point without a byte must
 * come back as a question mark.
 */
#include "Windows1252.h"
#include "Windows1252Literal.h"

#include <QTest>

class TestWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteComesBack();
    void mapsCharacters_data();
    void mapsCharacters();
    void literalsConvertAtCompileTime();
};

// Also shows that no two bytes share a code point, as one of them would then come back wrong.
void TestWindows1252::everyByteComesBack() {
    for (int byte = 0; byte < 256; ++byte)
        QCOMPARE(UnicodeToWindows1252(Windows1252ToUnicode(static_cast<unsigned char>(byte))),
                 byte);
}

void TestWindows1252::mapsCharacters_data() {
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("byte");
    QTest::newRow("euro sign") << 0x20ACu << 0x80;
    QTest::newRow("low double quotation mark") << 0x201Eu << 0x84;
    QTest::newRow("capital Y with diaeresis") << 0x178u << 0x9F;
    QTest::newRow("small a with diaeresis") << 0xE4u << 0xE4;
    QTest::newRow("sharp s") << 0xDFu << 0xDF;
    QTest::newRow("capital sharp s becomes sharp s") << 0x1E9Eu << 0xDF;
    QTest::newRow("undefined byte's control keeps it") << 0x81u << 0x81;
    // Byte 0x80 is the euro sign, so U+0080 has no place left, while 0x81 has no character and
    // keeps its control code.
    QTest::newRow("control of a defined byte has no code") << 0x80u << int('?');
    QTest::newRow("combining diaeresis has no code") << 0x308u << int('?');
    QTest::newRow("e with acute comes from Latin-1") << 0xE9u << 0xE9;
    QTest::newRow("outside the basic plane") << 0x1F600u << int('?');
    QTest::newRow("replacement character") << 0xFFFDu << int('?');
}

void TestWindows1252::mapsCharacters() {
    QFETCH(uint, codePoint);
    QFETCH(int, byte);
    QCOMPARE(int(UnicodeToWindows1252(char32_t(codePoint))), byte);
}

void TestWindows1252::literalsConvertAtCompileTime() {
    using namespace literals;
    constexpr std::string_view caption = "Fünfer-Blöcke"_t;
    // One byte per character: in UTF-8 the two umlauts would make it 15.
    static_assert(caption.size() == 13);
    // The literal is split because the c of "cke" would count as a hexadecimal digit of the
    // escape.
    QCOMPARE(std::string(caption), std::string("F\xFCnfer-Bl\xF6"
                                               "cke"));
    static_assert("5 € „ok“ ẞ"_t == "5 \x80 \x84ok\x93 \xDF");
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "tst_Windows1252.moc"
