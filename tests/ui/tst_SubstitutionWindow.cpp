#include "Form1Test.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace fixture;

// Encoding and decoding into the output box, and the direction selector.
class TestSubstitutionWindow : public Form1Test {
    Q_OBJECT
private slots:
    void startKeyEncodesTheSampleAsRot13();
    void startKeyIsRot13_data();
    void startKeyIsRot13();
    void encodingTwiceShowsTheResultOnce();
    void directionChangesOnlyTheWording_data();
    void directionChangesOnlyTheWording();
    void decodingGivesTheSameResultAsEncoding();
    void encodingWithoutCleaningEmptiesTheOutputBox();
    void drawnKeyDecodesItsOwnCipherText();
    void letterTheKeyLacksPassesUnchanged();
    void shortPastedKeyDropsLettersWithoutPartner();

private:
    void CleanTyped(const QString& text);
};

void TestSubstitutionWindow::CleanTyped(const QString& text) {
    Erase(form->Memo1);
    Type(form->Memo1, text);
    Click(form->BitBtn3);
    QVERIFY(!form->BitBtn3->isEnabled());
}

void TestSubstitutionWindow::startKeyEncodesTheSampleAsRot13() {
    Click(form->BitBtn3);
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()),
             QString("NHSQRAYRRERAFRVGRAQRETRFPUVPUGRFVAQQVRTYHRPXYVPUFGRAGNTRQREZRAFPUURVG"
                     "IREMRVPUARGGNZCREYBJRVAFFVRORAARHASHRASRVAFNPUGNPUGFRPUFQGUVFGBEVXRE"));
    QCOMPARE(OutputText, form->Memo2->Text());
    QCOMPARE(CharCount, 137);
    QVERIFY(form->BitBtn2->isEnabled());
}

void TestSubstitutionWindow::startKeyIsRot13_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("output");
    QTest::newRow("HALLO encoded") << "Hallo" << 0 << "UNYYB";
    QTest::newRow("UNYYB decoded back") << "UNYYB" << 1 << "HALLO";
    QTest::newRow("positions 13 and 14 pair with 26 and 1") << "MNZA" << 0 << "ZAMN";
}

void TestSubstitutionWindow::startKeyIsRot13() {
    QFETCH(QString, input);
    QFETCH(int, direction);
    QFETCH(QString, output);
    CleanTyped(input);
    Click(form->RadioGroup1->Item(direction));
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), output);
}

void TestSubstitutionWindow::encodingTwiceShowsTheResultOnce() {
    CleanTyped("hallo");
    Click(form->BitBtn6);
    Click(form->Button1);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("UNYYB"));
    QCOMPARE(Q(OutputText), QString("UNYYB"));
}

void TestSubstitutionWindow::directionChangesOnlyTheWording_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("by keyboard") << true;
    QTest::newRow("by mouse") << false;
}

void TestSubstitutionWindow::directionChangesOnlyTheWording() {
    QFETCH(bool, byKeyboard);
    QRadioButton* encode = form->RadioGroup1->Item(0);
    QRadioButton* decode = form->RadioGroup1->Item(1);
    Click(form->BitBtn6);
    const Text key = Alphabet;

    if (byKeyboard) {
        encode->setFocus(Qt::TabFocusReason);
        QTest::keyClick(encode, Qt::Key_Down);
    } else {
        Click(decode);
    }
    QCOMPARE(form->RadioGroup1->ItemIndex(), 1);
    QCOMPARE(Q(form->Button1->Caption()), QString("Deccode"));
    QCOMPARE(StatusText(*form, 3), QString("Dechiffrieren"));

    if (byKeyboard) {
        QCOMPARE(QApplication::focusWidget(), decode);
        QTest::keyClick(decode, Qt::Key_Up);
    } else {
        Click(encode);
    }
    QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(Q(form->Button1->Caption()), QString("Encode"));
    QCOMPARE(StatusText(*form, 3), QString("Chiffrieren"));

    // Nothing but the wording follows the direction.
    QCOMPARE(Alphabet, key);
    QVERIFY(form->Button1->isEnabled());
    QCOMPARE(form->Memo2->Text(), std::string());
}

void TestSubstitutionWindow::decodingGivesTheSameResultAsEncoding() {
    Click(form->BitBtn3);
    Click(form->BitBtn5);
    Click(form->BitBtn6);
    Click(form->Button1);
    const std::string encoded = form->Memo2->Text();
    QCOMPARE(encoded.size(), CleanText.size());

    Click(form->RadioGroup1->Item(1));
    QCOMPARE(Q(form->Button1->Caption()), QString("Deccode"));
    Click(form->Button1);
    QCOMPARE(form->Memo2->Text(), encoded);
    QCOMPARE(OutputText, encoded);
}

void TestSubstitutionWindow::encodingWithoutCleaningEmptiesTheOutputBox() {
    // Whatever the user typed into the output box is replaced.
    Type(form->Memo2, "XYZ");
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(form->Memo2->Text(), std::string());
    QVERIFY(OutputText.empty());
    QVERIFY(form->BitBtn2->isEnabled());
}

void TestSubstitutionWindow::drawnKeyDecodesItsOwnCipherText() {
    Click(form->BitBtn3);
    const std::string plain = form->Memo1->Text();
    Click(form->BitBtn5);
    Click(form->BitBtn6);
    Click(form->Button1);
    const std::string cipher = form->Memo2->Text();
    QCOMPARE(cipher.size(), plain.size());
    // A letter's partner is another letter of the key, never the letter itself.
    for (std::size_t i = 0; i < plain.size(); ++i)
        QVERIFY2(cipher[i] != plain[i], qPrintable(QString("letter %1 unchanged").arg(i)));

    // The cipher text goes back through the clipboard into a fresh cycle with the same key.
    form->Memo2->setFocus();
    QTest::keyClick(form->Memo2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo2, Qt::Key_C, Qt::ControlModifier);
    Click(form->BitBtn7);
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    Click(form->BitBtn3);
    QCOMPARE(form->Memo1->Text(), cipher);
    Click(form->RadioGroup1->Item(1));
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(form->Memo2->Text(), plain);
}

void TestSubstitutionWindow::letterTheKeyLacksPassesUnchanged() {
    // Typed by hand the key has no J: the fields refuse it.
    Erase(form->Edit1);
    Type(form->Edit1, "ABCDEFGHIJKLMN");
    Erase(form->Edit2);
    Type(form->Edit2, "OPQRSTUVWXYZ");
    QCOMPARE(Q(form->Edit1->Text()), QString("ABCDEFGHIKLMN"));
    Click(form->BitBtn6);
    QCOMPARE(Alphabet.size(), std::size_t(25));

    CleanTyped("Job");
    Click(form->Button1);
    // O and B sit in the first two columns, over A and P.
    QCOMPARE(Q(form->Memo2->Text()), QString("JAP"));

    // Substituting the result again gives the text back, J included.
    Click(form->BitBtn7);
    CleanTyped("JAP");
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("JOB"));
}

void TestSubstitutionWindow::shortPastedKeyDropsLettersWithoutPartner() {
    Paste(form->Edit1, "NOPQRSTUVWXYZ");
    Paste(form->Edit2, "AB");
    Click(form->BitBtn6);
    QCOMPARE(Alphabet, Text("NOPQRSTUVWXYZAB"));

    CleanTyped("Hallo Welt");
    Click(form->Button1);
    // N and O pair with A and B. P to Z would pair with positions the key lacks and add
    // nothing. H, L and E are not in the key and pass unchanged.
    QCOMPARE(Q(form->Memo2->Text()), QString("HNLLBEL"));
    QCOMPARE(CharCount, 9);
}

QTEST_MAIN(TestSubstitutionWindow)
#include "tst_SubstitutionWindow.moc"
