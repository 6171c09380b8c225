/*
 * Checks ApplyByteMap against a plain lookup byte by byte, for maps that change one row of 16
 * bytes, all rows, or send everything to zero. Each test runs once for every vector loop that the
 * global data rows name, and init picks the loop before each run. Apply calls the code under test
 * and MapByHand gives the expected text.
 */
#include "ByteMap.h"
#include "EveryVectorLoop.h"
#include "RandomTexts.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>

// Lets a ByteMap be a column of a QTest data table.
Q_DECLARE_METATYPE(ByteMap)

class TestByteMap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddEveryVectorLoop(); }
    void init() { UseVectorLoopOfRow(); }
    void identityKeepsEveryByte();
    void mapsLikeTheTable_data();
    void mapsLikeTheTable();
    void mapsInPlace();
};

namespace {

Text MapByHand(const ByteMap& map, const Text& text) {
    Text mapped = text;
    // char may be signed: without the cast a byte such as 0xC4 would index the map with a negative
    // number.
    for (char& c : mapped)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return mapped;
}

Text Apply(const ByteMap& map, const Text& text) {
    // The result starts as question marks, so that a byte the loop leaves out shows up, most
    // plainly with the map to zero.
    Text mapped(text.size(), '?');
    ApplyByteMap(map, text.data(), mapped.data(), text.size());
    return mapped;
}

// Only the bytes whose high half is row are moved, each to another byte of any row.
ByteMap ChangingRow(int row) {
    ByteMap map = IdentityByteMap();
    // Row 4 holds 64 to 79 and goes to 191 down to 176, which is row 11. No byte stays put, since
    // 255 - b equals b for no whole number.
    for (int low = 0; low < 16; ++low)
        map[row * 16 + low] = static_cast<unsigned char>(255 - (row * 16 + low));
    return map;
}

} // namespace

void TestByteMap::identityKeepsEveryByte() {
    RandomTexts random(7);
    const Text text = random.anyBytesOfLength(1000);
    QCOMPARE(Apply(IdentityByteMap(), text), text);
}

void TestByteMap::mapsLikeTheTable_data() {
    QTest::addColumn<ByteMap>("map");
    for (int row = 0; row < 16; ++row)
        QTest::addRow("only row %d changes", row) << ChangingRow(row);
    ByteMap shuffled = IdentityByteMap();
    std::shuffle(shuffled.begin(), shuffled.end(), RandomTexts(11).engine());
    QTest::newRow("every row changes") << shuffled;
    ByteMap toZero{};
    QTest::newRow("all bytes to zero") << toZero;
}

void TestByteMap::mapsLikeTheTable() {
    QFETCH(ByteMap, map);
    RandomTexts random(1795);
    // Around the vector width and the length where the vector loop takes over.
    for (const std::size_t length : {0, 1, 31, 32, 33, 63, 64, 65, 95, 96, 97, 1000, 4099}) {
        const Text text = random.anyBytesOfLength(length);
        QCOMPARE(Apply(map, text), MapByHand(map, text));
    }
}

void TestByteMap::mapsInPlace() {
    RandomTexts random(1886);
    const ByteMap map = ChangingRow(4);
    const Text text = random.anyBytesOfLength(777);
    Text mapped = text;
    // Source and destination are the same memory, so a loop must not overwrite bytes it has still
    // to read. The expected text comes from the untouched copy.
    ApplyByteMap(map, mapped.data(), mapped.data(), mapped.size());
    QCOMPARE(mapped, MapByHand(map, text));
}

QTEST_APPLESS_MAIN(TestByteMap)
#include "tst_ByteMap.moc"
