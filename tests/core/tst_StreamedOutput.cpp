/*
 * Feeds StreamedOutput pieces of many lengths and checks that exactly their bytes reach the
 * destination, in order, whatever its alignment to a 64-byte line. For each piece the producer
 * asks for Free, writes there and reports the length with Take; Finish ends the series, and the
 * destination is read only after that. Guard bytes on both sides show any write outside the range.
 */
#include "EveryVectorLoop.h"
#include "StreamedOutput.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Small enough that pieces fill the room, and not a whole number of lines.
constexpr std::size_t kRoom = 200;
// The expected text is made of capitals, so neither this sign nor the question mark used as filler
// can pass for a part of it.
constexpr char kGuard = '#';

} // namespace

class TestStreamedOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddEveryVectorLoop(); }
    void init() { UseVectorLoopOfRow(); }
    void writesThePiecesAtEveryAlignment_data();
    void writesThePiecesAtEveryAlignment();
};

void TestStreamedOutput::writesThePiecesAtEveryAlignment_data() {
    QTest::addColumn<std::vector<std::size_t>>("pieces");
    using Pieces = std::vector<std::size_t>;
    QTest::newRow("nothing") << Pieces{};
    QTest::newRow("empty pieces") << Pieces{0, 0, 0};
    QTest::newRow("one byte") << Pieces{1};
    QTest::newRow("less than a line") << Pieces{40};
    // The running totals are 63, 64, 128, 193, 193 and 320: just short of a line, exactly on its
    // edge, and past it.
    QTest::newRow("around one line") << Pieces{63, 1, 64, 65, 0, 127};
    QTest::newRow("whole lines") << Pieces{64, 128, 192};
    QTest::newRow("the whole room each time") << Pieces{kRoom, kRoom, kRoom, kRoom, 5};
    QTest::newRow("bytes at a time") << Pieces(300, 1);
    std::mt19937 engine(1886);
    Pieces random(400);
    for (std::size_t& piece : random)
        piece = engine() % (kRoom + 1);
    QTest::newRow("random lengths") << random;
}

void TestStreamedOutput::writesThePiecesAtEveryAlignment() {
    QFETCH(std::vector<std::size_t>, pieces);
    std::size_t total = 0;
    for (const std::size_t piece : pieces)
        total += piece;
    Text expected(total, ' ');
    std::mt19937 engine(1795);
    for (char& c : expected)
        c = static_cast<char>('A' + engine() % 26);

    for (std::size_t offset = 0; offset < 64; ++offset) {
        // A line of guards either side of the destination, which starts offset bytes into a line.
        alignas(64) static char memory[64 + 64 + 400 * kRoom + 64];
        std::fill(std::begin(memory), std::end(memory), kGuard);
        char* destination = memory + 64 + offset;
        StreamedOutput<kRoom> output(destination);
        std::size_t taken = 0;
        for (const std::size_t piece : pieces) {
            // Whatever the producer writes past its bytes, within the room, must not show.
            char* free = output.Free();
            std::fill(free, free + kRoom, '?');
            std::copy_n(expected.data() + taken, piece, free);
            output.Take(piece);
            taken += piece;
            // Length counts what has been taken so far, already before Finish.
            QCOMPARE(output.Length(), taken);
        }
        QCOMPARE(output.Finish(), total);
        QCOMPARE(Text(destination, total), expected);
        const auto guards = [](const char* from, const char* to) {
            return std::all_of(from, to, [](char c) { return c == kGuard; });
        };
        QVERIFY2(guards(memory, destination), "written before the destination");
        QVERIFY2(guards(destination + total, std::end(memory)), "written past the end");
    }
}

QTEST_APPLESS_MAIN(TestStreamedOutput)
#include "tst_StreamedOutput.moc"
