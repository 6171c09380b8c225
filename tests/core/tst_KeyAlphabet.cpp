#include "KeyAlphabet.h"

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
};

void TestKeyAlphabet::partnersPairTheRows_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("partner");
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
    QCOMPARE(JoinHalves("ab 1", ""), Text("ab 1"));
    QCOMPARE(JoinHalves("", "\xC4x"), Text("\xC4x"));
    QCOMPARE(JoinHalves("", ""), Text());
}

void TestKeyAlphabet::randomAlphabetIsAPermutation() {
    std::mt19937 engine(20261222);
    const RandomDraw draw = [&](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    };
    for (int run = 0; run < 200; ++run) {
        Text key = RandomAlphabet(draw);
        QCOMPARE(key.size(), std::size_t(26));
        std::sort(key.begin(), key.end());
        QCOMPARE(key, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }
}

void TestKeyAlphabet::randomAlphabetDiscardsRepeatedDraws() {
    // Every letter drawn twice in a row: the repeats must not show up.
    int calls = 0;
    const RandomDraw draw = [&](int n) {
        [&] { QCOMPARE(n, 26); }();
        return (25 - calls++ / 2) % n;
    };
    QCOMPARE(RandomAlphabet(draw), Text("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
    QCOMPARE(calls, 51);
}

void TestKeyAlphabet::randomAlphabetFollowsTheDraws() {
    const Text wanted = "QWERTYUIOPASDFGHJKLZXCVBNM";
    std::size_t next = 0;
    const RandomDraw draw = [&](int) { return wanted[next++] - 'A'; };
    QCOMPARE(RandomAlphabet(draw), wanted);
}

QTEST_APPLESS_MAIN(TestKeyAlphabet)
#include "tst_KeyAlphabet.moc"
