/*
 * Checks the substitution that swaps each key letter with the one 13 positions away, in its
 * one-call form and as a reusable SubstitutionTable. Hand-made rows fix the results for proper and
 * odd keys, for the fast code and the literal walk alike, and the walk then judges random keys.
 * Only the first 26 key positions count; a character they lack passes, and one whose partner
 * position is past the key's end is dropped, so a result can be shorter than its text. KeepingCase
 * has tests of its own, since it treats both cases alike and leaves non-letters as they are.
 */
#include "Cp1252Literal.h"
#include "EveryVectorLoop.h"
#include "LiteralWalks.h"
#include "RandomTexts.h"
#include "Substitution.h"
#include "TextInTests.h"

#include <QTest>

class TestSubstitution : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddEveryVectorLoop(); }
    void init() { UseVectorLoopOfRow(); }
    void substitutesLikeTheWalk_data();
    void substitutesLikeTheWalk();
    void agreesWithTheWalkOnRandomKeys();
    void substitutingTwiceGivesTheTextBack();
    void reusesTheResultWithoutKeepingItsContent();
    void tableInPiecesAgreesWithTheWhole();
    void keepingCase_data();
    void keepingCase();
    void keepingCaseWithTheAlphabetIsRot13OfBothCases();
    void tellsWhetherOnlyAsciiChanges_data();
    void tellsWhetherOnlyAsciiChanges();
};

namespace {
const Text kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// As typed into the key fields, which refuse J: 25 letters, so N at 13 has no partner.
const Text kTypedWithoutJ = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
} // namespace

void TestSubstitution::substitutesLikeTheWalk_data() {
    QTest::addColumn<Text>("text");
    QTest::addColumn<Text>("key");
    QTest::addColumn<Text>("substituted");

    QTest::newRow("plain alphabet is ROT13") << Text("HALLO") << kPlain << Text("UNYYB");
    QTest::newRow("plain alphabet back") << Text("UNYYB") << kPlain << Text("HALLO");
    QTest::newRow("position 13 gives 26") << Text("M") << kPlain << Text("Z");
    QTest::newRow("position 14 gives 1") << Text("N") << kPlain << Text("A");
    QTest::newRow("whole alphabet") << kPlain << kPlain << Text("NOPQRSTUVWXYZABCDEFGHIJKLM");
    // H is at position 16 of this key and gives position 3, E. A at 11 gives B at 24, L at 19
    // gives Y at 6, and O at 9 gives C at 22.
    QTest::newRow("drawn key") << Text("HALLO") << Text("QWERTYUIOPASDFGHJKLZXCVBNM")
                               << Text("EBYYC");
    QTest::newRow("empty text") << Text() << kPlain << Text();
    QTest::newRow("empty key lets everything pass") << Text("HALLO") << Text() << Text("HALLO");
    QTest::newRow("letter the key lacks passes") << Text("JA") << kTypedWithoutJ << Text("JO");
    // H at 8 gives U at 21. J is not in the key and must come out as J, not as the partner found
    // for the letter before it.
    QTest::newRow("unmatched after matched is itself")
        << Text("HJJ") << Text("ABCDEFGHI?KLMNOPQRSTUVWXYZ") << Text("UJJ");
    // A at 1 gives O at 14, and Z at 25 gives M at 12. N at 13 would need position 26, which a key
    // of 25 letters lacks.
    QTest::newRow("partner past the end drops the letter")
        << Text("ANZ") << kTypedWithoutJ << Text("OM");
    QTest::newRow("key shorter than a row drops its letters")
        << Text("ABCD") << Text("ABC") << Text("D");
    // A stands at 1 and 26, and 26 counts: its partner is M at 13. M and N look at positions 26
    // and 1 and both find A, so such a key cannot be undone.
    QTest::newRow("repeated letter, last position decides")
        << Text("AMN") << Text("ABCDEFGHIJKLMNOPQRSTUVWXYA") << Text("MAA");
    // A stands at 1 and 15. Position 15 gives B at 2, where position 1 would have given N.
    QTest::newRow("repeated letter, later partner wins")
        << Text("AB") << Text("ABCDEFGHIJKLMNA") << Text("BA");
    // A stands at 1 and 5. Position 5 has its partner at 18, past the 17 letters, so A is dropped
    // although position 1 would have given N. B at 2 gives O at 15.
    QTest::newRow("repeated letter, last position has no partner")
        << Text("AB") << Text("ABCDAFGHIJKLMNOPQ") << Text("O");
    QTest::newRow("positions after 26 play no part")
        << Text("HALLOZ") << kPlain + "ZZZ" << Text("UNYYBM");
    // J stands only at position 27 and so passes, while W at 23 gives the question mark at 10.
    QTest::newRow("letter only after 26 passes")
        << Text("JW") << Text("ABCDEFGHI?KLMNOPQRSTUVWXYZJ") << Text("J?");
    // Case matters here: the capital A is not in the key, N at 14 gives the small a at 1, and the
    // small a gives N.
    QTest::newRow("lower-case key letter matches no capital")
        << Text("ANa") << Text("aBCDEFGHIJKLMNOPQRSTUVWXYZ") << Text("AaN");
    // Cp1252 makes the umlaut a single byte that takes the place of A. In UTF-8 it would be two
    // bytes and shift all later positions by one.
    QTest::newRow("key of Windows-1252 bytes")
        << Cp1252("ÄNA") << Cp1252("Ä") + kPlain.substr(1) << Cp1252("NÄA");
    // A at 1 gives N at 14, but B at 2 has no partner at 15. Half of the 600 characters vanish,
    // over a stretch far longer than a short tail.
    QTest::newRow("long text with short key")
        << Text(300, 'A') + Text(300, 'B') << Text("ABCDEFGHIJKLMN") << Text(300, 'N');
    QTest::newRow("long text with plain alphabet")
        << Text(100, 'Z') + Text(200, 'a') + Text(100, 'M') << kPlain
        << Text(100, 'M') + Text(200, 'a') + Text(100, 'Z');
}

void TestSubstitution::substitutesLikeTheWalk() {
    QFETCH(Text, text);
    QFETCH(Text, key);
    QFETCH(Text, substituted);
    QCOMPARE(Substitute(text, key), substituted);
    QCOMPARE(literal::Substitute(text, key), substituted);
}

void TestSubstitution::agreesWithTheWalkOnRandomKeys() {
    // Lengths past the width of the vector loops, so that their tails are met as well.
    RandomTexts random(20261222);
    for (int run = 0; run < 4000; ++run) {
        const Text key = random.anyKey();
        // Every second text ends with the key itself, so each character of that key is looked up
        // at least once.
        const Text text = run % 2 ? random.substitutionInput(700) : random.anyBytes(80) + key;
        QCOMPARE(Substitute(text, key), literal::Substitute(text, key));
    }
}

void TestSubstitution::substitutingTwiceGivesTheTextBack() {
    // Characters the key does not hold pass unchanged, so any text comes back, not only clean
    // ones.
    RandomTexts random(1795);
    for (int run = 0; run < 2000; ++run) {
        // Both kinds of key must be full and free of repeats. Otherwise letters would be dropped
        // or two would become one, and a second pass could not bring the text back.
        const Text key = run % 2 ? random.properKey() : random.distinctBytesKey();
        const Text text = run % 3 ? random.substitutionInput(1000) : random.anyBytes(1000);
        const Text once = Substitute(text, key);
        QCOMPARE(once.size(), text.size());
        QCOMPARE(Substitute(once, key), text);
    }
}

void TestSubstitution::reusesTheResultWithoutKeepingItsContent() {
    Text result = "A LONGER TEXT FROM AN EARLIER SUBSTITUTION";
    Substitute("HALLO", kPlain, result);
    QCOMPARE(result, Text("UNYYB"));
    // Each call must set the length afresh: the results have 5, 1, 400 and 0 characters in turn.
    Substitute("ABCD", "ABC", result);
    QCOMPARE(result, Text("D"));
    Substitute(Text(400, 'A'), kPlain, result);
    QCOMPARE(result, Text(400, 'N'));
    Substitute("", kPlain, result);
    QCOMPARE(result, Text());
}

void TestSubstitution::tableInPiecesAgreesWithTheWhole() {
    RandomTexts random(2412);
    for (int run = 0; run < 500; ++run) {
        const Text key = random.anyKey();
        const Text text = random.substitutionInput(300);
        const SubstitutionTable table(key);
        // A copy of the text is room enough, as the output never outgrows the input. Each piece is
        // written at end, which falls behind start once letters are dropped, and the final resize
        // cuts off what is left of the copy.
        Text pieces = text;
        std::size_t end = 0;
        for (std::size_t start = 0; start < text.size(); start += 37)
            end += table.Apply(text.data() + start, std::min<std::size_t>(37, text.size() - start),
                               pieces.data() + end);
        pieces.resize(end);
        QCOMPARE(pieces, Substitute(text, key));
    }
}

void TestSubstitution::keepingCase_data() {
    QTest::addColumn<Text>("text");
    QTest::addColumn<Text>("key");
    QTest::addColumn<Text>("substituted");

    QTest::newRow("both cases, the rest passes")
        << Cp1252("Hallo, Welt! Ä 7\r\n") << Text("QWERTYUIOPASDFGHJKLZXCVBNM")
        << Cp1252("Ebyyc, Ghyk! Ä 7\r\n");
    QTest::newRow("letter the key lacks passes in both cases")
        << Text("Jj Aa") << kTypedWithoutJ << Text("Jj Oo");
    // N at 13 lacks a partner, so both its forms go and the blank remains; A at 1 gives O at 14 in
    // either case.
    QTest::newRow("letter without partner is dropped in both cases")
        << Text("Nn Aa") << kTypedWithoutJ << Text(" Oo");
    // A at 1 has the digit 5 at 14 as its partner and therefore stays A, where the plain table
    // would give 5. N is not in the key at all and passes.
    QTest::newRow("partner that is no letter leaves the letter")
        << Text("Aa Nn") << Text("A?CDEFGHIJKLM5OPQRSTUVWXYZ") << Text("Aa Nn");
    QTest::newRow("non-letters of the key are not swapped")
        << Text("5?") << Text("5BCDEFGHIJKLM?OPQRSTUVWXYZ") << Text("5?");
}

void TestSubstitution::keepingCase() {
    QFETCH(Text, text);
    QFETCH(Text, key);
    QFETCH(Text, substituted);
    const SubstitutionTable table = SubstitutionTable::KeepingCase(key);
    Text result = text;
    // Apply reads and writes the same buffer and returns the new length, to which the text is then
    // cut.
    result.resize(table.Apply(result.data(), result.size(), result.data()));
    QCOMPARE(result, substituted);
}

void TestSubstitution::keepingCaseWithTheAlphabetIsRot13OfBothCases() {
    // One text holds each of the 256 byte values once, so the whole table is compared in a single
    // call.
    Text every(256, ' ');
    for (std::size_t c = 0; c < every.size(); ++c)
        every[c] = static_cast<char>(c);
    Text rot13 = every;
    for (char& c : rot13) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>((c - 'A' + 13) % 26 + 'A');
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>((c - 'a' + 13) % 26 + 'a');
    }
    const SubstitutionTable table = SubstitutionTable::KeepingCase(kPlain);
    Text result = every;
    QCOMPARE(table.Apply(every.data(), every.size(), result.data()), every.size());
    QCOMPARE(result, rot13);
    QVERIFY(table.ChangesOnlyAscii());
}

void TestSubstitution::tellsWhetherOnlyAsciiChanges_data() {
    QTest::addColumn<Text>("key");
    QTest::addColumn<bool>("onlyAscii");
    QTest::newRow("proper key") << kPlain << true;
    QTest::newRow("digits and punctuation") << Text("5?CDEFGHIJKLMNOPQRSTUVWXYZ") << true;
    QTest::newRow("short key") << Text("ABC") << true;
    // The umlaut pairs with N at 14, so N turns into a byte above 127 and that byte into N. The
    // row below has it at 27, where it pairs with nothing.
    QTest::newRow("umlaut in the key") << Cp1252("Ä") + kPlain.substr(1) << false;
    QTest::newRow("umlaut past 26 plays no part") << kPlain + Cp1252("Ä") << true;
}

void TestSubstitution::tellsWhetherOnlyAsciiChanges() {
    QFETCH(Text, key);
    QFETCH(bool, onlyAscii);
    QCOMPARE(SubstitutionTable(key).ChangesOnlyAscii(), onlyAscii);
}

QTEST_APPLESS_MAIN(TestSubstitution)
#include "tst_Substitution.moc"
