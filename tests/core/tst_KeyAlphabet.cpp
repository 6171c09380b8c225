/*
 * Checks the helpers for a 26-letter key: which position pairs with which, how two halves are
 * joined, how a random key is drawn and what is wrong with a typed one. RandomAlphabet takes its
 * randomness from a function passed in, so the tests give it either a seeded engine or a scripted
 * series of draws whose result is known in advance. The key checks are run together on each row,
 * so that their answers are seen to fit each other.
 */
#include "KeyAlphabet.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>
#include <random>

class TestKeyAlphabet : public QObject {
    Q_OBJECT
private slots:
    void partnersPairTheRows_data();
    void partnersPairTheRows();
    void partnerIsItsOwnInverse();
    void joinHalvesKeepsBothTextsUnchanged();
    void randomAlphabetIsAPermutation();
    void randomAlphabetDiscardsRepeatedDraws();
    void randomAlphabetFollowsTheDraws();
    void namesMissingAndRepeatedLetters_data();
    void namesMissingAndRepeatedLetters();
};

void TestKeyAlphabet::partnersPairTheRows_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("partner");
    // Positions count from 1, and partners lie 13 apart: 1 + 13 is 14, and 20 - 13 is 7.
    QTest::newRow("first of top row") << 1 << 14;
    QTest::newRow("last of top row") << 13 << 26;
    QTest::newRow("first of bottom row") << 14 << 1;
    QTest::newRow("last of bottom row") << 26 << 13;
    QTest::newRow("middle") << 7 << 20;
}

void TestKeyAlphabet::partnersPairTheRows() {
    QFETCH(int, position);
    QFETCH(int, partner);
    QCOMPARE(PartnerOf(position), partner);
}

void TestKeyAlphabet::partnerIsItsOwnInverse() {
    for (int p = 1; p <= kAlphabetLength; ++p)
        QCOMPARE(PartnerOf(PartnerOf(p)), p);
}

void TestKeyAlphabet::joinHalvesKeepsBothTextsUnchanged() {
    QCOMPARE(JoinHalves("ABCDEFGHIJKLM", "NOPQRSTUVWXYZ"), Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Joining neither pads a short half nor changes case, blanks or bytes outside ASCII.
    QCOMPARE(JoinHalves("ab 1", ""), Text("ab 1"));
    QCOMPARE(JoinHalves("", "\xC4x"), Text("\xC4x"));
    QCOMPARE(JoinHalves("", ""), Text());
}

void TestKeyAlphabet::randomAlphabetIsAPermutation() {
    std::mt19937 engine(20261222);
    // A draw for n must lie from 0 to n - 1, and the distribution includes both its ends, hence n
    // - 1.
    const RandomDraw draw = [&](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    };
    for (int run = 0; run < 200; ++run) {
        Text key = RandomAlphabet(draw);
        QCOMPARE(key.size(), std::size_t(26));
        // Sorted, a permutation is the plain alphabet, so one comparison finds both missing and
        // repeated letters.
        std::sort(key.begin(), key.end());
        QCOMPARE(key, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }
}

void TestKeyAlphabet::randomAlphabetDiscardsRepeatedDraws() {
    // Every letter drawn twice in a row: the repeats must not show up.
    int calls = 0;
    const RandomDraw draw = [&](int n) {
        // QCOMPARE leaves its function with a plain return on failure, which a lambda giving an
        // int cannot do, so it sits in an inner lambda without a result. The number must stay 26
        // on each draw: the range does not shrink as letters are used up.
        [&] { QCOMPARE(n, 26); }();
        // Calls 0 and 1 give 25, which is Z, calls 2 and 3 give 24, which is Y, and so on down to
        // call 50, which gives 0 for A.
        return (25 - calls++ / 2) % n;
    };
    QCOMPARE(RandomAlphabet(draw), Text("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
    // Each of the first 25 letters costs two draws and the last one a single draw: 2 * 25 + 1.
    // Drawing must stop as soon as the alphabet is full.
    QCOMPARE(calls, 51);
}

void TestKeyAlphabet::randomAlphabetFollowsTheDraws() {
    const Text wanted = "QWERTYUIOPASDFGHJKLZXCVBNM";
    std::size_t next = 0;
    // Each draw is a letter's distance from A, so Q is 16. None repeats, and the key must list
    // them in the order drawn.
    const RandomDraw draw = [&](int) { return wanted[next++] - 'A'; };
    QCOMPARE(RandomAlphabet(draw), wanted);
}

void TestKeyAlphabet::namesMissingAndRepeatedLetters_data() {
    QTest::addColumn<Text>("key");
    QTest::addColumn<bool>("proper");
    QTest::addColumn<Text>("missing");
    QTest::addColumn<Text>("repeated");
    QTest::newRow("plain alphabet")
        << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << true << Text() << Text();
    QTest::newRow("drawn key") << Text("QWERTYUIOPASDFGHJKLZXCVBNM") << true << Text() << Text();
    QTest::newRow("typed without J")
        << Text("ABCDEFGHIKLMNOPQRSTUVWXYZ") << false << Text("J") << Text();
    // A stands where N belongs and E where Z belongs. Both lists come in alphabetical order and
    // name a letter once, however often it occurs.
    QTest::newRow("two letters twice")
        << Text("ABCDEFGHIJKLMAOPQRSTUVWXYE") << false << Text("NZ") << Text("AE");
    QTest::newRow("a letter three times, one extra")
        << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZAA") << false << Text() << Text("A");
    QTest::newRow("small letters and digits count as none")
        << Text("aBCDEFGHIJKLMNOPQRSTUVWXY5") << false << Text("AZ") << Text();
    QTest::newRow("empty") << Text() << false << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << Text();
}

void TestKeyAlphabet::namesMissingAndRepeatedLetters() {
    QFETCH(Text, key);
    QFETCH(bool, proper);
    QFETCH(Text, missing);
    QFETCH(Text, repeated);
    QCOMPARE(IsProperKey(key), proper);
    QCOMPARE(MissingLetters(key), missing);
    QCOMPARE(RepeatedLetters(key), repeated);
}

QTEST_APPLESS_MAIN(TestKeyAlphabet)
#include "tst_KeyAlphabet.moc"
