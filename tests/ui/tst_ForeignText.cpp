/*
 * Pastes Unicode text into the input box, cleans it and compares what is left with a fixed
 * expectation. The data tables feed two tests: one for texts of which something remains, which go
 * on through taking the key and encoding, and one for texts of which nothing remains, which must
 * end in the warning box. The helpers below build the texts, from UTF-8 where that can carry them
 * and from single code units where it cannot.
 */
#include "Form1Test.h"

#include <QTest>

using namespace fixture;

// Text from other programs, with characters that Windows-1252 has no code for, pasted into the
// input box and cleaned: what the cleaning rules keep stays, everything else goes.
class TestForeignText : public Form1Test {
    Q_OBJECT
private slots:
    void cleaningKeepsWhatTheRulesKeep_data();
    void cleaningKeepsWhatTheRulesKeep();
    void nothingLeftGivesTheWarning_data();
    void nothingLeftGivesTheWarning();
};

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Code units that UTF-8 cannot carry: a zero and lone or misordered surrogates.
QString Units(std::initializer_list<char16_t> units) {
    // Appending unit by unit keeps a zero inside the text, where a zero-terminated literal would
    // end, and keeps surrogates unpaired.
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

} // namespace

void TestForeignText::cleaningKeepsWhatTheRulesKeep_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cleaned");

    // A digit becomes its German word, so "Welt 3" gives WELTDREI; the Cyrillic letters, the comma
    // and the spaces go.
    QTest::newRow("Cyrillic beside German") << U("Привет, Welt 3") << "WELTDREI";
    QTest::newRow("Greek with digits") << U("Αθήνα 2004") << "ZWEINULLNULLVIER";
    QTest::newRow("emoji, a skin tone and a flag between words")
        << U("Hallo 😀 Welt 👍🏽 🇩🇪 ok") << "HALLOWELTOK";
    // The o and U+0308 count as one ö, which becomes OE, and ß becomes SZ: GR + OE + SZ + E.
    QTest::newRow("combining mark composes to an umlaut") << U("Gro\u0308ße") << "GROESZE";
    QTest::newRow("combining mark composes to an accent that goes") << U("Cafe\u0301 x") << "CAFX";
    QTest::newRow("combining marks on a digit and on nothing")
        << U("5\u20E3 \u0301\u0323a") << "FUENFA";
    QTest::newRow("Hebrew and Arabic around Latin letters") << U("שָׁלוֹם abc مرحبا xyz") << "ABCXYZ";
    QTest::newRow("direction marks and overrides")
        << U("\u200Fab\u202Ecd\u202C\u2067e\u2069") << "ABCDE";
    QTest::newRow("zero character") << Units({'a', 'b', 0, 'c', 0}) << "ABC";
    QTest::newRow("lone high surrogate") << Units({'a', 0xD800, 'b', 0xDBFF}) << "AB";
    QTest::newRow("lone low surrogate") << Units({0xDC00, 'a', 0xDFFF, 'b'}) << "AB";
    // The same two units the other way round, D83D DE00, would be one valid emoji.
    QTest::newRow("surrogates in the wrong order") << Units({'x', 0xDE00, 0xD83D, 'y'}) << "XY";
    QTest::newRow("byte order mark and noncharacters") << U("\uFEFFx\uFFFEy\uFFFFz\uFFFD") << "XYZ";
    QTest::newRow("fullwidth letters are not capitals") << U("ＡＢＣ abc") << "ABC";
    QTest::newRow("ligature and long s have no code") << U("ﬁnſter Straße") << "NTERSTRASZE";
    QTest::newRow("capital sharp s cleans as sharp s") << U("GROẞE STRAẞE") << "GROSZESTRASZE";
    QTest::newRow("dotless and dotted i") << U("ıİi") << "I";
    // Canonically the same characters: the Kelvin sign is K, the Angstrom sign is Å.
    QTest::newRow("Kelvin sign is K, Angstrom sign is A with ring") << U("\u212A\u212B") << "K";
    QTest::newRow("Windows-1252 punctuation from Unicode")
        << U("„Grüße“ – 5 € …") << "GRUESZEFUENF";
    QTest::newRow("line and paragraph separators") << U("a\u2028b\u2029c\u0085d") << "ABCD";
}

void TestForeignText::cleaningKeepsWhatTheRulesKeep() {
    QFETCH(QString, pasted);
    QFETCH(QString, cleaned);
    Paste(form->Memo1, pasted);
    // The box took the text as pasted, so what follows is the cleaning's doing.
    QCOMPARE(form->Memo1->toPlainText().size(), pasted.size());
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(Q(form->Memo1->Text()), cleaned);
    QCOMPARE(Q(CleanText), cleaned);
    // The length counts the cleaned text, not the pasted one: "Привет, Welt 3" has 14 characters,
    // but both places show 8 for WELTDREI.
    QCOMPARE(Q(form->Edit3->Text()), QString::number(cleaned.size()));
    QCOMPARE(StatusText(*form, 1), QString::number(cleaned.size()));

    // The clean text goes on through the rest of the cycle.
    Click(form->BitBtn6);
    QVERIFY(ClickWithoutModalBox(form->Button1));
    // Encoding swaps letter for letter, so the output is as long as the clean text.
    QCOMPARE(OutputText.size(), CleanText.size());
}

void TestForeignText::nothingLeftGivesTheWarning_data() {
    QTest::addColumn<QString>("pasted");

    QTest::newRow("only Cyrillic") << U("Привет, мир!");
    QTest::newRow("only emoji") << U("😀👍🏽🇩🇪");
    QTest::newRow("only right-to-left text") << U("שלום مرحبا");
    // The zero between D800 and DC00 matters: side by side the two would form a valid pair.
    QTest::newRow("only zeros and lone surrogates") << Units({0, 0xD800, 0, 0xDC00, 0xDFFF});
    QTest::newRow("only combining marks") << U("\u0301\u0308\u20E3");
}

void TestForeignText::nothingLeftGivesTheWarning() {
    QFETCH(QString, pasted);
    Paste(form->Memo1, pasted);
    // Set up before the click, so that a box raised while the click is still being handled is met.
    const auto box = ExpectModalBox();
    Click(form->BitBtn3);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("Achtung"));
    QCOMPARE(box->text, QString("Die Eingabeseite darf nicht leer sein!"));
    // The warning does not keep the pasted text: the box is emptied, and the length reads 0 rather
    // than staying blank as at start.
    QCOMPARE(form->Memo1->toPlainText(), QString());
    QVERIFY(CleanText.empty());
    QCOMPARE(Q(form->Edit3->Text()), QString("0"));
}

QTEST_MAIN(TestForeignText)
#include "tst_ForeignText.moc"
