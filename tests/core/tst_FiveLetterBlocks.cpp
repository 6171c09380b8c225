/*
 * Checks that a text is split into groups of five characters with separators between them, by the
 * whole-text functions and by FiveLetterGroups, which takes the text in pieces. The tables fix the
 * expected results for both the fast code and the literal walk; the walk then serves as the
 * yardstick for random texts of many lengths. The whole-text result in turn is the yardstick for
 * the pieces. Tests run once for each vector loop set up in initTestCase_data.
 */
#include "EveryVectorLoop.h"
#include "FiveLetterBlocks.h"
#include "LiteralWalks.h"
#include "RandomTexts.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>

class TestFiveLetterBlocks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddEveryVectorLoop(); }
    void init() { UseVectorLoopOfRow(); }
    void groupsLikeTheWalk_data();
    void groupsLikeTheWalk();
    void agreesWithTheWalkAtEveryLength();
    void removingTheSpacesGivesTheTextBack();
    void reusesTheResultWithoutKeepingItsContent();
    void groupsInPiecesAsTheWhole();
    void breaksLinesAfterGroups_data();
    void breaksLinesAfterGroups();
};

void TestFiveLetterBlocks::groupsLikeTheWalk_data() {
    QTest::addColumn<Text>("text");
    QTest::addColumn<Text>("blocks");

    // A text of n characters, n above 0, gets (n - 1) / 5 spaces in whole numbers: 12 letters get
    // 2, 10 letters get 1, and 5 letters none.
    QTest::newRow("12 letters") << Text("ABCDEFGHIJKL") << Text("ABCDE FGHIJ KL");
    QTest::newRow("10 letters, no space at the end") << Text("ABCDEFGHIJ") << Text("ABCDE FGHIJ");
    QTest::newRow("11 letters") << Text("ABCDEFGHIJK") << Text("ABCDE FGHIJ K");
    QTest::newRow("6 letters") << Text("ABCDEF") << Text("ABCDE F");
    QTest::newRow("5 letters unchanged") << Text("ABCDE") << Text("ABCDE");
    QTest::newRow("1 letter unchanged") << Text("A") << Text("A");
    QTest::newRow("empty") << Text() << Text();
    QTest::newRow("16 letters") << Text("ABCDEFGHIJKLMNOP") << Text("ABCDE FGHIJ KLMNO P");
    // The lengths are given because the text holds a zero byte, at which a plain literal would
    // end. The fifth character is that zero byte, so the space comes right after it.
    QTest::newRow("any characters count")
        << Text("a b\xC4\0\r\nxyz", 10) << Text("a b\xC4\0 \r\nxyz", 11);
}

void TestFiveLetterBlocks::groupsLikeTheWalk() {
    QFETCH(Text, text);
    QFETCH(Text, blocks);
    QCOMPARE(FiveLetterBlocks(text), blocks);
    // The walk has to meet the same table, as the next test relies on it.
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
        // This gives the text back only because the capitals hold no space of their own.
        blocks.erase(std::remove(blocks.begin(), blocks.end(), ' '), blocks.end());
        QCOMPARE(blocks, text);
    }
}

void TestFiveLetterBlocks::reusesTheResultWithoutKeepingItsContent() {
    // The three calls shrink the result from a longer text, empty it and let it grow again, so
    // leftovers of any earlier content would show.
    Text result = "A LONGER TEXT FROM EARLIER BLOCKS";
    FiveLetterBlocks("ABCDEFG", result);
    QCOMPARE(result, Text("ABCDE FG"));
    FiveLetterBlocks("", result);
    QCOMPARE(result, Text());
    FiveLetterBlocks("ABCDEFGHIJKL", result);
    QCOMPARE(result, Text("ABCDE FGHIJ KL"));
}

void TestFiveLetterBlocks::groupsInPiecesAsTheWhole() {
    const Text text = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVW";
    for (std::size_t first = 0; first <= text.size(); ++first) {
        // The text is cut at first and second into three pieces. Any of them can be empty, and the
        // middle one is on the first round of this loop.
        for (std::size_t second = first; second <= text.size(); second += 3) {
            FiveLetterGroups groups;
            Text result;
            groups.Append(std::string_view(text).substr(0, first), result);
            groups.Append(std::string_view(text).substr(first, second - first), result);
            // No closing call follows, so a separator can be due only once a further letter comes.
            // If first is 5, the first piece gives ABCDE without a space, and the space belongs to
            // the next letter.
            groups.Append(std::string_view(text).substr(second), result);
            QCOMPARE(result, FiveLetterBlocks(text));
            // Count covers the characters taken in, here 49, and not the 9 spaces put between
            // them.
            QCOMPARE(groups.Count(), text.size());
        }
    }
}

void TestFiveLetterBlocks::breaksLinesAfterGroups_data() {
    QTest::addColumn<int>("groupsPerLine");
    QTest::addColumn<Text>("text");
    QTest::addColumn<Text>("grouped");
    const Text letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // With two groups a line the separators after letters 10 and 20 are line breaks, those after
    // 5, 15 and 25 are spaces.
    QTest::newRow("two a line") << 2 << letters << Text("ABCDE FGHIJ\nKLMNO PQRST\nUVWXY Z");
    QTest::newRow("line full at the end, no break after it")
        << 2 << letters.substr(0, 20) << Text("ABCDE FGHIJ\nKLMNO PQRST");
    QTest::newRow("one a line") << 1 << letters.substr(0, 12) << Text("ABCDE\nFGHIJ\nKL");
    // 26 letters make six groups, fewer than ten, so no line break appears and the plain grouping
    // is expected.
    QTest::newRow("ten a line, shorter text") << 10 << letters << FiveLetterBlocks(letters);
    QTest::newRow("empty") << 3 << Text() << Text();
}

void TestFiveLetterBlocks::breaksLinesAfterGroups() {
    QFETCH(int, groupsPerLine);
    QFETCH(Text, text);
    QFETCH(Text, grouped);
    FiveLetterGroups groups(static_cast<std::size_t>(groupsPerLine));
    Text result;
    // One letter at a time puts every group and line boundary between two calls, so the position
    // must be kept in groups.
    for (const char c : text)
        groups.Append({&c, 1}, result);
    QCOMPARE(result, grouped);
}

QTEST_APPLESS_MAIN(TestFiveLetterBlocks)
#include "tst_FiveLetterBlocks.moc"
