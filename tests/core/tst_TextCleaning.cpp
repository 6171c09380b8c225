/*
 * Checks CleanInputText, which turns Windows-1252 text into plain capital letters, against the
 * walk in the namespace literal, which serves as the reference. One table gives the expected texts
 * by hand; the other comparisons feed one text to both and ask for equal results. A global data
 * table repeats the tests for the vector loops, and init() picks the loop before the test body
 * runs. The texts grow from nothing to beyond kCleaningStreamsFrom, so that block edges, seams and
 * the storage of a reused result all come up. Random texts start from fixed seeds, so a failure
 * can be repeated.
 */
#include "Cp1252Literal.h"
#include "EveryVectorLoop.h"
#include "LiteralWalks.h"
#include "RandomTexts.h"
#include "TextCleaning.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

class TestTextCleaning : public QObject {
    Q_OBJECT
private slots:
    // Qt Test crosses this global table with the rows of each test function, so a failure names
    // the vector loop it happened with.
    void initTestCase_data() { AddEveryVectorLoop(); }
    void init() { UseVectorLoopOfRow(); }
    void cleansLikeTheWalk_data();
    void cleansLikeTheWalk();
    void agreesWithTheWalkOnEveryShortText();
    void agreesWithTheWalkOnRandomTexts();
    void agreesWithTheWalkAtEveryPlaceOfABlock();
    void agreesWithTheWalkOnLongTexts_data();
    void agreesWithTheWalkOnLongTexts();
    void agreesWithTheWalkOnTextsCleanedPastTheCaches_data();
    void agreesWithTheWalkOnTextsCleanedPastTheCaches();
    void walkCountsTheCleanText();
    void reusesTheResultWithoutKeepingItsContent();
};

namespace {

// Byte c stands at index c, so the clean text of this one follows the order of the byte values.
Text EveryByteOnce() {
    Text text(256, ' ');
    for (std::size_t c = 0; c < text.size(); ++c)
        text[c] = static_cast<char>(c);
    return text;
}

// A long text of exactly length bytes and its clean text, put together from short pieces that
// the walk cleans: each character is cleaned on its own, so the pieces' clean texts add up.
struct LongText {
    Text text;
    Text cleaned;
};

// Cleans the 64 pieces once and then joins copies of text and clean text side by side, so the walk
// need not run over the whole length. A crowded piece ends in 7 and sharp s, two bytes that become
// the eight of SIEBENSZ; this also keeps it from being empty.
LongText LongTextOfPieces(std::size_t length, bool crowded, std::uint32_t seed) {
    RandomTexts random(seed);
    std::vector<Text> pieces;
    for (int k = 0; k < 64; ++k)
        pieces.push_back(crowded ? random.cleaningInput(300) + "7\xDF" : random.proseLike(500));
    std::vector<Text> cleaned;
    for (const Text& piece : pieces)
        cleaned.push_back(literal::CleanInputText(piece));
    LongText made;
    while (made.text.size() < length) {
        const std::size_t pick = random.engine()() % pieces.size();
        // A piece that fits exactly is still taken whole, and the loop ends with it.
        if (made.text.size() + pieces[pick].size() <= length) {
            made.text += pieces[pick];
            made.cleaned += cleaned[pick];
        } else {
            // The last piece is cut to the bytes still missing: with 900 of 1000 bytes made, a
            // piece of 300 gives its first 100. How much of the stored clean text belongs to them
            // is not known, so the cut piece is cleaned anew.
            const Text last = pieces[pick].substr(0, length - made.text.size());
            made.text += last;
            made.cleaned += literal::CleanInputText(last);
        }
    }
    return made;
}

// Where two long texts first differ, for a failure that does not print megabytes.
QByteArray FirstDifference(const Text& actual, const Text& expected) {
    // With both ends given, the search stops at the end of the shorter text. The place found is
    // thus never past either end, and substr() below cannot throw: "ABC" against "ABCD" gives
    // place 3, with nothing instead of "D".
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(a - actual.begin());
    return "first difference at " + QByteArray::number(qulonglong(at)) + " of " +
           QByteArray::number(qulonglong(actual.size())) + " bytes (expected " +
           QByteArray::number(qulonglong(expected.size())) +
           "): " + QByteArray::fromStdString(actual.substr(at, 16)) + " instead of " +
           QByteArray::fromStdString(expected.substr(at, 16));
}

} // namespace

// The expected texts are written out by hand, so they also hold the walk itself to account, not
// just the two cleanings to each other.
void TestTextCleaning::cleansLikeTheWalk_data() {
    QTest::addColumn<Text>("input");
    QTest::addColumn<Text>("cleaned");

    QTest::newRow("sample lines of the input box")
        << Cp1252("Auf den leeren Seiten der Geschichte sind \r\n"
                  "die glücklichsten Tage der Menschheit \r\n"
                  "verzeichnet.\r\n"
                  "Tamperlow (1795-1886), dt. \r\n"
                  "Historiker\r\n")
        << Text("AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNET"
                "TAMPERLOW"
                "EINSSIEBENNEUNFUENF"
                "EINSACHTACHTSECHS"
                "DT"
                "HISTORIKER");
    QTest::newRow("umlaut, sharp s and digit") << Cp1252("Größe 2x") << Text("GROESZEZWEIX");
    QTest::newRow("removal then digit") << Text("a!5x") << Text("AFUENFX");
    QTest::newRow("umlaut and digits, J kept") << Cp1252("Jäger 07") << Text("JAEGERNULLSIEBEN");
    QTest::newRow("every digit") << Text("0123456789")
                                 << Text("NULLEINSZWEIDREIVIERFUENFSECHSSIEBENACHTNEUN");
    QTest::newRow("capital and small umlauts") << Cp1252("ÄäÖöÜüß") << Text("AEAEOEOEUEUESZ");
    QTest::newRow("other accented letters vanish") << Cp1252("caféÉàñçÿ") << Text("CAF");
    QTest::newRow("euro sign, tab and line breaks vanish") << Cp1252("a€\tb\r\nc\n") << Text("ABC");
    // The length is given because a text made from the bare literal would end at the zero byte.
    QTest::newRow("zero byte vanishes") << Text("a\0b", 3) << Text("AB");
    // These four stand directly before A, after Z, before a and after z, where a range check that
    // is off by one would let them through.
    QTest::newRow("neighbours of the letter ranges vanish") << Text("@[`{") << Text();
    QTest::newRow("removal then lower-case letter") << Text(" a,b") << Text("AB");
    QTest::newRow("removal then removed character") << Text("a,,b") << Text("AB");
    QTest::newRow("removal then umlaut") << Cp1252(".ä") << Text("AE");
    QTest::newRow("removal then seven at the end") << Text("x 7") << Text("XSIEBEN");
    QTest::newRow("removal then word then removal") << Cp1252("!ß!") << Text("SZ");
    QTest::newRow("removal then word then lower case") << Text("-9n") << Text("NEUNN");
    QTest::newRow("word then lower-case letter") << Text("5a") << Text("FUENFA");
    QTest::newRow("words back to back") << Cp1252("77üü") << Text("SIEBENSIEBENUEUE");
    QTest::newRow("removal at the end") << Text("ab.") << Text("AB");
    QTest::newRow("removals before the only letter") << Text("   z") << Text("Z");
    QTest::newRow("text empties during the walk") << Text(" ,.!\r\n") << Text();
    QTest::newRow("empty text") << Text() << Text();
    // Digits, capitals and small letters come first; then the bytes C4, D6, DC and DF give AE, OE,
    // UE and SZ, and E4, F6 and FC give AE, OE and UE again.
    QTest::newRow("every byte once") << EveryByteOnce()
                                     << Text("NULLEINSZWEIDREIVIERFUENFSECHSSIEBENACHTNEUN"
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "AEOEUESZAEOEUE");
}

void TestTextCleaning::cleansLikeTheWalk() {
    QFETCH(Text, input);
    QFETCH(Text, cleaned);
    QCOMPARE(CleanInputText(input), cleaned);
    const literal::CleaningWalk walk = literal::WalkCleanInputText(input);
    QCOMPARE(walk.text, cleaned);
    // The walk takes no step on an empty text, so its count is left out of the check there.
    if (!input.empty())
        QCOMPARE(walk.charCount, cleaned.size());
}

// Compares 256 texts of one byte, 65536 of two and 19 * 19 * 19 = 6859 of three. The counters are
// int because a char could not reach 256 to end the loop.
void TestTextCleaning::agreesWithTheWalkOnEveryShortText() {
    // Every text of one and two bytes, and every three-character text over the characters
    // that meet the walk's special steps.
    Text text;
    for (int a = 0; a < 256; ++a) {
        text.assign(1, static_cast<char>(a));
        QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
        for (int b = 0; b < 256; ++b) {
            text.assign({static_cast<char>(a), static_cast<char>(b)});
            QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
        }
    }
    // The length of 19 keeps the zero byte at the end as one of the characters; without it the
    // text would stop before that byte.
    const Text interesting("aZ09 .\r\n\x80\xC4\xE4\xD6\xF6\xDC\xFC\xDF\xE9\xFF\0", 19);
    for (const char a : interesting)
        for (const char b : interesting)
            for (const char c : interesting) {
                text.assign({a, b, c});
                QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
            }
}

void TestTextCleaning::agreesWithTheWalkOnRandomTexts() {
    RandomTexts random(20261222);
    for (int run = 0; run < 20000; ++run) {
        const Text text = random.cleaningInput(48);
        QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
    }
}

void TestTextCleaning::agreesWithTheWalkAtEveryPlaceOfABlock() {
    // The vector loops take 32 or 64 bytes at a time, and a word or an umlaut may fall on either
    // side of a block's edge, or two of them on one block: each at every place of a few blocks
    // of prose, alone and beside a second one.
    Text prose;
    while (prose.size() < 200)
        prose += "Auf den leeren Seiten der Geschichte sind die Tage, ";
    // 200 bytes are three blocks of 64, or six of 32, and 8 bytes more, so the special characters
    // also fall into the short rest behind the last full block.
    prose.resize(200);
    // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
    // follow: "\xE40" would be one escape, not an umlaut and a zero.
    const Text specials = "7\xE4"
                          "0\xDF\xD6"
                          "9 .\x80\xE9";
    RandomTexts random(1795);
    for (const char special : specials)
        for (std::size_t at = 0; at < prose.size(); ++at) {
            Text text = prose;
            text[at] = special;
            QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
            // The second place jumps about the text: 11 for at = 0, 48 for at = 1, 33 for at = 6.
            // It never hits the first, since 36 * at + 11 is odd and so no multiple of 200.
            text[(at * 37 + 11) % text.size()] = specials[at % specials.size()];
            QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
            // Cuts the text just before the first special character, so all lengths from 0 to 199
            // are tried. The second one stays if it lies further ahead: for at = 70 it is at place
            // 1.
            text.resize(at);
            QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
        }
    for (int run = 0; run < 5000; ++run) {
        const Text text = random.cleaningInput(300);
        QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
    }
}

void TestTextCleaning::agreesWithTheWalkOnLongTexts_data() {
    // Long enough to be cleaned in several pieces, with words growing across their seams.
    QTest::addColumn<Text>("text");
    RandomTexts random(1795);
    Text crowded;
    // At least two bytes are added in each round, so the loop ends even if the random part is
    // empty.
    while (crowded.size() < 20000)
        crowded += random.cleaningInput(64) + "7\xDF";
    QTest::newRow("crowded with special characters") << crowded;
    QTest::newRow("prose with rare umlauts and digits") << random.proseLike(20000);
    Text plain;
    while (plain.size() < 20000)
        plain += "Die Geschichte der Menschheit,\r\n";
    QTest::newRow("prose without umlauts or digits") << plain;
    // The digit becomes the five letters of FUENF, so all clean text behind it lands five bytes
    // further on than in the row before.
    QTest::newRow("one digit in plain prose") << plain.substr(0, 9000) + "5" + plain.substr(9000);
}

void TestTextCleaning::agreesWithTheWalkOnLongTexts() {
    QFETCH(Text, text);
    QCOMPARE(CleanInputText(text), literal::CleanInputText(text));
}

void TestTextCleaning::agreesWithTheWalkOnTextsCleanedPastTheCaches_data() {
    // Long texts go out past the caches, over the storage of the result as it was; it grows where
    // that is too short, once or several times. The earlier result's length is a share of the
    // clean text's, and a number of bytes more.
    QTest::addColumn<bool>("crowded");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<int>("earlierPerCent");
    QTest::addColumn<int>("earlierMore");
    // Lies above the length from which texts are streamed; the last row uses that length itself.
    const auto longText = static_cast<qsizetype>(kCleaningStreamsFrom) + 4321;
    QTest::newRow("new result") << false << longText << 0 << 0;
    QTest::newRow("over a longer result") << false << longText << 200 << 0;
    QTest::newRow("over a result of the same length") << false << longText << 100 << 0;
    QTest::newRow("over a result one byte short") << false << longText << 100 << -1;
    QTest::newRow("over a shorter result") << false << longText << 33 << 0;
    // Words for digits and umlauts make this clean text longer than its input, so storage measured
    // by the input's length would not do.
    QTest::newRow("result longer than the text") << true << longText << 0 << 0;
    QTest::newRow("shortest text past the caches")
        << false << static_cast<qsizetype>(kCleaningStreamsFrom) << 0 << 0;
}

void TestTextCleaning::agreesWithTheWalkOnTextsCleanedPastTheCaches() {
    QFETCH(bool, crowded);
    QFETCH(qsizetype, length);
    QFETCH(int, earlierPerCent);
    QFETCH(int, earlierMore);
    // Made once for all rows and kinds of loops: each is tens of megabytes.
    static std::map<std::pair<bool, qsizetype>, LongText> made;
    // try_emplace() adds an empty entry for a new key and reports whether it did, so the costly
    // text is made just the first time. The rows need three texts: prose in two lengths and one
    // crowded text.
    auto [entry, fresh] = made.try_emplace({crowded, length});
    if (fresh)
        entry->second = LongTextOfPieces(static_cast<std::size_t>(length), crowded, 1795);
    const LongText& text = entry->second;
    // The earlier result is filled with a character that clean text never contains, so bytes left
    // over from it show up in the comparison. For -1 the cast wraps around, and the unsigned sum
    // comes out as one byte less than the clean text.
    Text result(text.cleaned.size() * static_cast<std::size_t>(earlierPerCent) / 100 +
                    static_cast<std::size_t>(earlierMore),
                '#');
    CleanInputText(text.text, result);
    if (result != text.cleaned)
        QFAIL(FirstDifference(result, text.cleaned).constData());
}

void TestTextCleaning::walkCountsTheCleanText() {
    // The count the window shows is the clean text's length, once any step has run.
    RandomTexts random(1886);
    for (int run = 0; run < 2000; ++run) {
        const Text text = random.cleaningInput(32);
        const literal::CleaningWalk walk = literal::WalkCleanInputText(text);
        // Without a step the walk has no count to compare, so the number of steps is checked
        // instead.
        if (text.empty())
            QCOMPARE(walk.steps, std::size_t(0));
        else
            QCOMPARE(walk.charCount, CleanInputText(text).size());
    }
}

// One result goes through three calls: it shrinks to seven letters, is emptied by a text of which
// nothing remains, and grows again from empty. Letters of an earlier call must not show in a later
// one.
void TestTextCleaning::reusesTheResultWithoutKeepingItsContent() {
    Text result = "A LONGER TEXT FROM AN EARLIER CLEANING";
    CleanInputText("a7", result);
    QCOMPARE(result, Text("ASIEBEN"));
    CleanInputText(" \r\n", result);
    QCOMPARE(result, Text());
    CleanInputText(Cp1252("Ä7"), result);
    QCOMPARE(result, Text("AESIEBEN"));
}

QTEST_APPLESS_MAIN(TestTextCleaning)
#include "tst_TextCleaning.moc"
