#include "FiveLetterBlocks.h"
#include "LiteralWalks.h"
#include "RandomTexts.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>

class TestFiveLetterBlocks : public QObject {
    Q_OBJECT
private slots:
    void groupsLikeTheWalk_data();
    void groupsLikeTheWalk();
    void agreesWithTheWalkAtEveryLength();
    void removingTheSpacesGivesTheTextBack();
    void reusesTheResultWithoutKeepingItsContent();
};

void TestFiveLetterBlocks::groupsLikeTheWalk_data() {
    QTest::addColumn<Text>("text");
    QTest::addColumn<Text>("blocks");

    QTest::newRow("12 letters") << Text("ABCDEFGHIJKL") << Text("ABCDE FGHIJ KL");
    QTest::newRow("10 letters, no space at the end") << Text("ABCDEFGHIJ") << Text("ABCDE FGHIJ");
    QTest::newRow("11 letters") << Text("ABCDEFGHIJK") << Text("ABCDE FGHIJ K");
    QTest::newRow("6 letters") << Text("ABCDEF") << Text("ABCDE F");
    QTest::newRow("5 letters unchanged") << Text("ABCDE") << Text("ABCDE");
    QTest::newRow("1 letter unchanged") << Text("A") << Text("A");
    QTest::newRow("empty") << Text() << Text();
    QTest::newRow("16 letters") << Text("ABCDEFGHIJKLMNOP") << Text("ABCDE FGHIJ KLMNO P");
    QTest::newRow("any characters count")
        << Text("a b\xC4\0\r\nxyz", 10) << Text("a b\xC4\0 \r\nxyz", 11);
}

void TestFiveLetterBlocks::groupsLikeTheWalk() {
    QFETCH(Text, text);
    QFETCH(Text, blocks);
    QCOMPARE(FiveLetterBlocks(text), blocks);
    QCOMPARE(literal::FiveLetterBlocks(text), blocks);
}

void TestFiveLetterBlocks::agreesWithTheWalkAtEveryLength() {
    RandomTexts random(20261222);
    for (std::size_t length = 0; length <= 300; ++length) {
        const Text text = random.anyBytesOfLength(length);
        QCOMPARE(FiveLetterBlocks(text), literal::FiveLetterBlocks(text));
    }
}

void TestFiveLetterBlocks::removingTheSpacesGivesTheTextBack() {
    RandomTexts random(1795);
    for (int run = 0; run < 500; ++run) {
        const Text text = random.capitals(2000);
        Text blocks = FiveLetterBlocks(text);
        blocks.erase(std::remove(blocks.begin(), blocks.end(), ' '), blocks.end());
        QCOMPARE(blocks, text);
    }
}

void TestFiveLetterBlocks::reusesTheResultWithoutKeepingItsContent() {
    Text result = "A LONGER TEXT FROM EARLIER BLOCKS";
    FiveLetterBlocks("ABCDEFG", result);
    QCOMPARE(result, Text("ABCDE FG"));
    FiveLetterBlocks("", result);
    QCOMPARE(result, Text());
    FiveLetterBlocks("ABCDEFGHIJKL", result);
    QCOMPARE(result, Text("ABCDE FGHIJ KL"));
}

QTEST_APPLESS_MAIN(TestFiveLetterBlocks)
#include "tst_FiveLetterBlocks.moc"
