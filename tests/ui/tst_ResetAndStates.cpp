#include "Form1Test.h"

#include <QRadioButton>
#include <QTest>

using namespace fixture;

namespace {

// The buttons whose enabled state changes during the work cycle, in the order of the columns.
const QStringList kCycleButtons = {"BitBtn3", "BitBtn8", "BitBtn1", "BitBtn5",
                                   "BitBtn6", "Button1", "BitBtn2"};

// "on"/"off" for each of kCycleButtons, as one text so that a failure shows the whole row.
QString EnabledStates(const TForm1& form) {
    QStringList states;
    for (const QString& name : kCycleButtons)
        states.append(name + (Find(form, name)->isEnabled() ? " on" : " off"));
    return states.join(", ");
}

// The expected states in the same form, from a row of the table such as "on off on ...".
QString Row(const QString& onOff) {
    const QStringList values = onOff.split(' ', Qt::SkipEmptyParts);
    QStringList states;
    for (qsizetype i = 0; i < kCycleButtons.size(); ++i)
        states.append(kCycleButtons[i] + " " + values.value(i));
    return states.join(", ");
}

// The letter each letter of text becomes under the key the cells show: the one in the same
// column of the other row.
QString EncodedWithTheCells(const QString& text) {
    const QString cells = LetterCellsText();
    QString encoded;
    for (const QChar c : text)
        encoded += cells[(cells.indexOf(c) + 13) % 26];
    return encoded;
}

} // namespace

// "&Wiederholen" and the enabled states of the buttons over the work cycle.
class TestResetAndStates : public Form1Test {
    Q_OBJECT
private slots:
    void resetRightAfterStartEmptiesOnlyTheInputBox();
    void resetAfterAFullCycleKeepsKeyCountAndDirection();
    void enabledStatesFollowTheWorkCycle_data();
    void enabledStatesFollowTheWorkCycle();
    void cleanResetCleanAgain();
    void takeKeyResetDrawAgain();
    void blocksShowingWhenTheResetComes();
    void enterInAKeyFieldAfterAResetShowsTheEmptyBlocks();
};

void TestResetAndStates::resetRightAfterStartEmptiesOnlyTheInputBox() {
    const Snapshot before = TakeSnapshot(*form);
    Click(form->BitBtn7);
    const Snapshot after = TakeSnapshot(*form);
    QCOMPARE(Changed(before, after), QStringList({"Memo1", "StatusPanel1"}));
    QCOMPARE(after["Memo1"], QString());
    QCOMPARE(after["StatusPanel1"], QString("nix gewählt"));
}

void TestResetAndStates::resetAfterAFullCycleKeepsKeyCountAndDirection() {
    Click(form->BitBtn3);
    Click(form->BitBtn5);
    Click(form->BitBtn6);
    Click(form->RadioGroup1->Item(1));
    Click(form->Button1);
    Click(form->BitBtn1);
    Click(form->BitBtn2);
    const Text key = Alphabet, top = TopBlock, bottom = BottomBlock;
    const Snapshot before = TakeSnapshot(*form);
    QCOMPARE(before["Memo2"].size(), 137 + 27); // 137 letters in blocks, 27 spaces between

    Click(form->BitBtn7);
    const Snapshot after = TakeSnapshot(*form);
    QCOMPARE(
        Changed(before, after),
        QStringList({"BitBtn1 caption", "BitBtn2 caption", "BitBtn2 enabled", "BitBtn3 enabled",
                     "BitBtn5 enabled", "Button1 enabled", "Memo1", "Memo2", "StatusPanel1"}));
    QCOMPARE(after["BitBtn1 caption"], QString("Fünfer-Blöcke"));
    QCOMPARE(after["BitBtn2 caption"], QString("Fünfer-Blöcke"));
    QCOMPARE(EnabledStates(*form), Row("on off on on on off off"));
    QCOMPARE(after["Memo1"], QString());
    QCOMPARE(after["Memo2"], QString());
    QCOMPARE(after["StatusPanel1"], QString("nix gewählt"));
    // Still shown from before: the key, the count, the direction and its wording.
    QCOMPARE(after["LetterCells"], Q(key));
    QCOMPARE(after["Edit3"], QString("137"));
    QCOMPARE(after["StatusPanel3"], QString("Dechiffrieren"));
    QCOMPARE(after["Button1 caption"], QString("Deccode"));

    QVERIFY(CleanText.empty());
    QVERIFY(OutputText.empty());
    QCOMPARE(Alphabet, key);
    QCOMPARE(TopBlock, top);
    QCOMPARE(BottomBlock, bottom);
    QCOMPARE(CharCount, 137);

    // Encoding again needs the key taken again, and that is still the drawn one.
    Click(form->BitBtn6);
    QVERIFY(form->Button1->isEnabled());
    QCOMPARE(Alphabet, key);
}

void TestResetAndStates::enabledStatesFollowTheWorkCycle_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("states");
    // Columns: BitBtn3 clean, BitBtn8 clear text, BitBtn1 input blocks, BitBtn5 draw key,
    // BitBtn6 take key, Button1 encode, BitBtn2 output blocks.
    const QStringList road = {"BitBtn3", "BitBtn5", "BitBtn6", "Button1", "BitBtn7"};
    QTest::newRow("start") << QStringList() << Row("on  on  off on  on  off off");
    QTest::newRow("after cleaning") << road.mid(0, 1) << Row("off off on  on  on  off off");
    QTest::newRow("after drawing") << road.mid(0, 2) << Row("off off on  on  on  off off");
    QTest::newRow("after taking the key") << road.mid(0, 3) << Row("off off on  off on  on  off");
    QTest::newRow("after encoding") << road.mid(0, 4) << Row("off off on  off on  on  on ");
    QTest::newRow("after reset") << road << Row("on  off on  on  on  off off");

    QTest::newRow("drawing first") << QStringList{"BitBtn5"} << Row("on  on  off on  on  off off");
    QTest::newRow("taking the key first")
        << QStringList{"BitBtn6"} << Row("on  on  off off on  on  off");
    QTest::newRow("encoding before any cleaning")
        << QStringList{"BitBtn6", "Button1"} << Row("on  on  off off on  on  on ");
    QTest::newRow("reset first") << QStringList{"BitBtn7"} << Row("on  on  off on  on  off off");
    QTest::newRow("reset after encoding without cleaning")
        << QStringList{"BitBtn6", "Button1", "BitBtn7"} << Row("on  on  off on  on  off off");
    QTest::newRow("drawing and taking again within a cycle")
        << QStringList{"BitBtn3", "BitBtn5", "BitBtn5", "BitBtn6", "BitBtn6", "Button1", "Button1"}
        << Row("off off on  off on  on  on ");
    QTest::newRow("blocks on both boxes") << (road.mid(0, 4) + QStringList{"BitBtn1", "BitBtn2"})
                                          << Row("off off on  off on  on  on ");
}

void TestResetAndStates::enabledStatesFollowTheWorkCycle() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, states);
    for (const QString& name : clicks) {
        QWidget* button = Find(*form, name);
        QVERIFY2(button->isEnabled(), qPrintable(name + " is disabled, the user can't press it"));
        QVERIFY2(ClickWithoutModalBox(button), qPrintable(name + " opened a box"));
    }
    QCOMPARE(EnabledStates(*form), states);
    for (const char* name :
         {"BitBtn4", "BitBtn7", "Edit1", "Edit2", "Edit3", "Memo1", "Memo2", "RadioGroup1"})
        QVERIFY2(Find(*form, name)->isEnabled(), name);
}

void TestResetAndStates::cleanResetCleanAgain() {
    Click(form->BitBtn3);
    Click(form->BitBtn7);
    QCOMPARE(form->Memo1->Text(), std::string());
    Type(form->Memo1, "Zweiter Text 2");
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(Q(form->Memo1->Text()), QString("ZWEITERTEXTZWEI"));
    QCOMPARE(Q(form->Edit3->Text()), QString("15"));
    QCOMPARE(StatusText(*form, 1), QString("15"));
    QCOMPARE(EnabledStates(*form), Row("off off on on on off off"));
    // Only the new text is left to work on.
    Click(form->BitBtn1);
    QCOMPARE(Q(form->Memo1->Text()), QString("ZWEIT ERTEX TZWEI"));
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("MJRVGREGRKGMJRV"));
}

void TestResetAndStates::takeKeyResetDrawAgain() {
    Erase(form->Memo1);
    Type(form->Memo1, "hallo");
    Click(form->BitBtn3);
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("UNYYB"));

    Click(form->BitBtn7);
    QCOMPARE(LetterCellsText(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QVERIFY(form->BitBtn5->isEnabled());
    Click(form->BitBtn5);
    QCOMPARE(Q(form->Edit1->Text()) + Q(form->Edit2->Text()), LetterCellsText());
    QCOMPARE(StatusText(*form, 5) + StatusText(*form, 7), LetterCellsText());
    // A drawn key reaches the substitution only by being taken.
    QVERIFY(!form->Button1->isEnabled());
    Type(form->Memo1, "hallo");
    Click(form->BitBtn3);
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), EncodedWithTheCells("HALLO"));
}

void TestResetAndStates::blocksShowingWhenTheResetComes() {
    Erase(form->Memo1);
    Type(form->Memo1, "abcdefghijkl");
    Click(form->BitBtn3);
    Click(form->BitBtn6);
    Click(form->Button1);
    Click(form->BitBtn1);
    Click(form->BitBtn2);
    QCOMPARE(Q(form->BitBtn2->Caption()), QString("Blöcke löschen"));

    Click(form->BitBtn7);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Fünfer-Blöcke"));
    QCOMPARE(Q(form->BitBtn2->Caption()), QString("Fünfer-Blöcke"));
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(form->Memo2->Text(), std::string());

    // The next cycle's first press of either button shows blocks, not the plain text.
    Type(form->Memo1, "mnopqrstuvwxyz");
    Click(form->BitBtn3);
    Click(form->BitBtn1);
    QCOMPARE(Q(form->Memo1->Text()), QString("MNOPQ RSTUV WXYZ"));
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("ZABCDEFGHIJKLM"));
    Click(form->BitBtn2);
    QCOMPARE(Q(form->Memo2->Text()), QString("ZABCD EFGHI JKLM"));
}

void TestResetAndStates::enterInAKeyFieldAfterAResetShowsTheEmptyBlocks() {
    Click(form->BitBtn3);
    Click(form->BitBtn7);
    // The input box's "Fünfer-Blöcke" stays enabled and comes before the cleaning button, so
    // Enter shows the emptied clean text in blocks over the text typed since.
    Type(form->Memo1, "neuer text");
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    QCOMPARE(form->Memo1->Text(), std::string());
    QVERIFY(form->BitBtn3->isEnabled());
}

QTEST_MAIN(TestResetAndStates)
#include "tst_ResetAndStates.moc"
