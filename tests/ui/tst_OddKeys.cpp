#include "Form1Test.h"

#include <QTest>

using namespace fixture;

// Keys that are no permutation, pasted into the key fields past their keystroke filter: taking
// and encoding run and do what the rules say for such keys.
class TestOddKeys : public Form1Test {
    Q_OBJECT
private slots:
    void takingAndEncodingFollowTheRules_data();
    void takingAndEncodingFollowTheRules();
};

namespace {

constexpr qsizetype kLongPaste = 100'000;

// start, then the alphabet over and over, up to kLongPaste characters. The letters after the
// first 26 positions would change every result if they took part.
QString LongPaste(const QString& start) {
    QString text = start;
    while (text.size() < kLongPaste)
        text += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    text.truncate(kLongPaste);
    return text;
}

} // namespace

void TestOddKeys::takingAndEncodingFollowTheRules_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("encoded");

    // No key position matches: every letter passes unchanged.
    QTest::newRow("empty key") << ""
                               << ""
                               << "Hallo Welt"
                               << "HALLOWELT";
    // N is at 14 and pairs with Ä at 1, U at 21 with "2" at 8, Z at 26 with ü at 13; A and G
    // are not in the key.
    QTest::newRow("umlauts, digits and spaces in the top row")
        << QString::fromUtf8("ÄÖÜß 0123 äöü") << "NOPQRSTUVWXYZ"
        << "Anzug" << QString::fromUtf8("AÄü2G");
    QTest::newRow("key of digits and spaces only") << "1 2 3"
                                                   << " 4 "
                                                   << "abc 123"
                                                   << "ABCEINSZWEIDREI";
    QTest::newRow("pasted small letters never match the capitals") << "abcdefghijklm"
                                                                   << "nopqrstuvwxyz"
                                                                   << "Hallo"
                                                                   << "HALLO";
    // The first 26 characters are QWERTZUIOPASD over FGHJKLYXCVBNM.
    QTest::newRow("100,000 characters in the top field")
        << LongPaste("QWERTZUIOPASDFGHJKLYXCVBNM") << ""
        << "Hallo"
        << "EBZZC";
    // ABCDEFGHIJKLM over ZYXWVUTSRQPON.
    QTest::newRow("100,000 characters in the bottom field")
        << "ABCDEFGHIJKLM" << LongPaste("ZYXWVUTSRQPON") << "Hallo"
        << "SZOOL";
    // Positions 1-10 only: the partners of A-J lie past the end, K-Z are not in the key.
    QTest::newRow("short key drops the letters whose partner is missing") << "ABCDEFGHIJ"
                                                                          << ""
                                                                          << "Jacke Zahl"
                                                                          << "KZL";
}

void TestOddKeys::takingAndEncodingFollowTheRules() {
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(QString, input);
    QFETCH(QString, encoded);

    Paste(form->Memo1, input);
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    Paste(form->Edit1, top);
    Paste(form->Edit2, bottom);
    // Pasting passes the filter and the fields have no length limit: every character arrives.
    QCOMPARE(form->Edit1->text().size(), top.size());
    QCOMPARE(form->Edit2->text().size(), bottom.size());
    QCOMPARE(form->Edit1->text(), top);
    QCOMPARE(form->Edit2->text(), bottom);

    QVERIFY(ClickWithoutModalBox(form->BitBtn6));
    QCOMPARE(Alphabet.size(), std::size_t(top.size() + bottom.size()));
    QCOMPARE(Q(Alphabet), top + bottom);
    // The cells show the first 26 characters; those past the end of a short key stay empty.
    QCOMPARE(LetterCellsText(), (top + bottom).left(26));
    QVERIFY(form->Button1->isEnabled());
    QVERIFY(!form->BitBtn5->isEnabled());

    QVERIFY(ClickWithoutModalBox(form->Button1));
    QCOMPARE(Q(form->Memo2->Text()), encoded);
    QCOMPARE(Q(OutputText), encoded);

    // The window goes on: the fields still take typed letters and the key can be taken again.
    Erase(form->Edit1);
    Erase(form->Edit2);
    Type(form->Edit1, "abcdefghiklmn");
    Type(form->Edit2, "opqrstuvwxyzj");
    QVERIFY(ClickWithoutModalBox(form->BitBtn6));
    QCOMPARE(Q(Alphabet), QString("ABCDEFGHIKLMNOPQRSTUVWXYZ"));
}

QTEST_MAIN(TestOddKeys)
#include "tst_OddKeys.moc"
