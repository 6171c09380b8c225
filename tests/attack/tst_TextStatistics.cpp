/*
 * Checks letter and pair statistics on texts small enough to count by hand, and the sizes of two
 * key spaces by direct calculation. The test slots share no state, so each can run alone.
 */
#include "TextStatistics.h"

#include <QTest>

#include <cmath>

class TestTextStatistics : public QObject {
    Q_OBJECT
private slots:
    void coincidenceOfKnownTexts();
    void frequentPairsInOrder();
    void keySpaces();
};

void TestTextStatistics::coincidenceOfKnownTexts() {
    // ANANAS: (3*2 + 2*1 + 0) / (6*5).
    QCOMPARE(IndexOfCoincidence(CountLetters("ANANAS")), 8.0 / 30);
    QCOMPARE(IndexOfCoincidence(CountLetters("AAAA")), 1.0);
    QCOMPARE(IndexOfCoincidence(CountLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZ")), 0.0);
    // With one letter or none, n*(n-1) is zero; the result must still be 0, not NaN.
    QCOMPARE(IndexOfCoincidence(CountLetters("A")), 0.0);
    QCOMPARE(IndexOfCoincidence(CountLetters("")), 0.0);
    // Every letter equally often: the random text's 1/26.
    LetterCounts even{};
    even.fill(10);
    QVERIFY(std::abs(ExpectedCoincidence(even) - kRandomCoincidence) < 1e-12);
    // Squared counts over n squared, so 14/36 where the index above gives 8/30.
    QCOMPARE(ExpectedCoincidence(CountLetters("ANANAS")), (9.0 + 4 + 1) / 36);
}

void TestTextStatistics::frequentPairsInOrder() {
    const std::vector<LetterPair> pairs = FrequentPairs("ANANAS", 3);
    // Equal counts stand in alphabetical order, AN before NA.
    const std::vector<LetterPair> expected = {{"AN", 2}, {"NA", 2}, {"AS", 1}};
    QVERIFY(pairs == expected);
    QCOMPARE(FrequentPairs("ANANAS", 10).size(), std::size_t(3));
    QVERIFY(FrequentPairs("A", 10).empty());
    // A text in pieces counts the pairs across their ends, and none across other characters.
    PairCounts pieces;
    // The second AN spans the empty piece, which must not break the chain; the line break must, so
    // no SS is counted.
    for (const char* piece : {"AN", "A", "", "NAS", "\nSA", "A"})
        pieces.Add(piece);
    const std::vector<LetterPair> joined = {{"AN", 2}, {"NA", 2}, {"AA", 1}, {"AS", 1}, {"SA", 1}};
    QVERIFY(pieces.Most(10) == joined);
    QVERIFY(pieces.Letters() == CountLetters("ANANAS\nSAA"));
}

void TestTextStatistics::keySpaces() {
    std::uint64_t keys = 1;
    // The first letter has 25 possible partners, the next free one 23, down to 1.
    for (int odd = 25; odd >= 1; odd -= 2)
        keys *= std::uint64_t(odd);
    QCOMPARE(kPairingKeys, keys);
    QVERIFY(std::abs(PairingKeyBits() - 42.85) < 0.01);
    QVERIFY(std::abs(SubstitutionKeyBits() - 88.38) < 0.01);
}

QTEST_APPLESS_MAIN(TestTextStatistics)
#include "tst_TextStatistics.moc"
