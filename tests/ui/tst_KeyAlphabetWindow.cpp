/*
 * Follows the key through the window: BitBtn5 draws a random one, Edit1 and Edit2 hold its two
 * halves for editing, and BitBtn6 takes both fields, joined, as the Alphabet that the letter cells
 * show. The drawn halves also stay in TopBlock and BottomBlock and in status panels 5 and 7, which
 * taking a key does not touch. Taking a key enables Button1 and ends the drawing, so tests that
 * need a draw must draw first. The remaining tests cover what the key fields let in by keyboard,
 * clipboard and drag and drop.
 */
#include "Form1Test.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <algorithm>

using namespace fixture;

// Drawing, typing and taking the key in the window.
class TestKeyAlphabetWindow : public Form1Test {
    Q_OBJECT
private slots:
    void drawingShowsTheKeyEverywhere();
    void takingTheStartFieldsGivesTheAlphabet();
    void takingAnEditedKeyLeavesTheDrawnHalvesInTheStatusBar();
    void takingAKeyBeforeAnyDrawLeavesTheStatusBarEmpty();
    void keyFieldsTakeOnlyLettersOtherThanJ_data();
    void keyFieldsTakeOnlyLettersOtherThanJ();
    void pasteShortcutsAreFilteredButShiftInsertIsNot();
    void droppedTextIsNotFiltered();
    void cellsOfAShortKeyAreEmpty();
    void aLongKeyShowsItsFirst26Characters();
    void noNewKeyCanBeDrawnOnceOneIsTaken();
};

void TestKeyAlphabetWindow::drawingShowsTheKeyEverywhere() {
    // Disabled by hand, since it starts enabled; only then does the check further down show that
    // drawing enables it.
    form->BitBtn6->setEnabled(false);
    Click(form->BitBtn5);
    QCOMPARE(Alphabet.size(), std::size_t(26));
    // The draw is random, so only its letters can be checked: a sorted copy equal to A to Z means
    // that each letter occurs exactly once.
    Text sorted = Alphabet;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(LetterCellsText(), Q(Alphabet));
    QCOMPARE(Q(form->Edit1->Text()), Q(Alphabet.substr(0, 13)));
    QCOMPARE(Q(form->Edit2->Text()), Q(Alphabet.substr(13)));
    QCOMPARE(StatusText(*form, 5), Q(Alphabet.substr(0, 13)));
    QCOMPARE(StatusText(*form, 7), Q(Alphabet.substr(13)));
    QCOMPARE(TopBlock + BottomBlock, Alphabet);
    QVERIFY(form->BitBtn6->isEnabled());
    QVERIFY(!form->Button1->isEnabled()); // only taking the key enables it
}

// Taking a key locks the drawing button but not its own, so an edited key can be taken again.
void TestKeyAlphabetWindow::takingTheStartFieldsGivesTheAlphabet() {
    Click(form->BitBtn6);
    QCOMPARE(Alphabet, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(LetterCellsText(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QVERIFY(!form->BitBtn5->isEnabled());
    QVERIFY(form->Button1->isEnabled());
    QVERIFY(form->BitBtn6->isEnabled());
}

void TestKeyAlphabetWindow::takingAnEditedKeyLeavesTheDrawnHalvesInTheStatusBar() {
    Click(form->BitBtn5);
    // Copied before the edit, because a random draw cannot be compared with a fixed text.
    const Text drawnTop = TopBlock, drawnBottom = BottomBlock;
    form->Edit1->SetText("");
    Type(form->Edit1, "ZYXWVUTSRQPON");
    form->Edit2->SetText("");
    // Only 12 letters, as typing cannot enter a J. The key is then 13 + 12 = 25 letters long and
    // the last cell stays empty.
    Type(form->Edit2, "MLKIHGFEDCBA");
    Click(form->BitBtn6);
    QCOMPARE(Alphabet, Text("ZYXWVUTSRQPONMLKIHGFEDCBA"));
    QCOMPARE(LetterCellsText(), QString("ZYXWVUTSRQPONMLKIHGFEDCBA"));
    QCOMPARE(StatusText(*form, 5), Q(drawnTop));
    QCOMPARE(StatusText(*form, 7), Q(drawnBottom));
    QCOMPARE(TopBlock, drawnTop);
}

void TestKeyAlphabetWindow::takingAKeyBeforeAnyDrawLeavesTheStatusBarEmpty() {
    // Taking does not look for repeated letters: joined with the untouched lower field N to Z,
    // this key holds O, for one, twice and B not at all.
    form->Edit1->SetText("QWERTZUIOPASD");
    Click(form->BitBtn6);
    QCOMPARE(LetterCellsText(), QString("QWERTZUIOPASDNOPQRSTUVWXYZ"));
    QCOMPARE(StatusText(*form, 5), QString());
    QCOMPARE(StatusText(*form, 7), QString());
}

void TestKeyAlphabetWindow::keyFieldsTakeOnlyLettersOtherThanJ_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers"); // held for every key of the row
    QTest::addColumn<QString>("entered");
    using Modifiers = Qt::KeyboardModifiers;
    const Modifiers none, alt(Qt::AltModifier), ctrlAlt(Qt::ControlModifier | Qt::AltModifier),
        groupSwitch(Qt::GroupSwitchModifier), keypad(Qt::KeypadModifier);
    QTest::newRow("capitals pass") << "ABKZ" << none << "ABKZ";
    QTest::newRow("small letters are raised") << "qaz" << none << "QAZ";
    QTest::newRow("J is refused") << "J" << none << "";
    QTest::newRow("j is refused") << "j" << none << "";
    QTest::newRow("digit, space and punctuation") << "5 .-," << none << "";
    QTest::newRow("umlauts and sharp s") << QString::fromUtf8("äÖß") << none << "";
    // Each character is judged on its own: a and b pass as A and B, while the j, 5 and J between
    // them are dropped without stopping the rest.
    QTest::newRow("mixed") << "aj5Jb" << none << "AB";
    QTest::newRow("digits of the keypad") << "159" << keypad << "";
    // The characters a key press produces go through the filter whatever the modifiers: AltGr
    // arrives as Ctrl+Alt or as a group switch, and Ctrl+Alt on its own types what it types.
    QTest::newRow("Ctrl+Alt with digits and punctuation") << "5.-,#" << ctrlAlt << "";
    QTest::newRow("Ctrl+Alt with umlauts") << QString::fromUtf8("äöüß") << ctrlAlt << "";
    QTest::newRow("AltGr as Ctrl+Alt: at sign, euro sign, braces and brackets")
        << QString::fromUtf8("@€{[]}\\~|") << ctrlAlt << "";
    QTest::newRow("AltGr as a group switch") << QString::fromUtf8("@€{[µ²") << groupSwitch << "";
    QTest::newRow("Ctrl+Alt with small letters raises them and refuses j")
        << "qjz" << ctrlAlt << "QZ";
    // The same q that Ctrl+Alt enters as Q gives nothing with Alt alone.
    QTest::newRow("Alt with a letter or digit types nothing") << "q5" << alt << "";
}

void TestKeyAlphabetWindow::keyFieldsTakeOnlyLettersOtherThanJ() {
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, entered);
    for (TEdit* field : {form->Edit1, form->Edit2}) {
        field->SetText("");
        field->setFocus();
        // Key events as the keyboard sends them, umlauts included.
        for (const QChar c : typed) {
            // Qt's key codes for ASCII letters and digits are the capital's character codes, so q
            // is sent as 0x51. Other characters get key 0, and only the event's text tells the
            // field what was typed.
            const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key(key), QString(c), modifiers);
        }
        QCOMPARE(Q(field->Text()), entered);
    }
    // Backspace still deletes.
    form->Edit1->SetText("AB");
    form->Edit1->setFocus();
    // Puts the cursor behind the B with nothing selected, so that Backspace removes just that
    // letter.
    form->Edit1->end(false);
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(form->Edit1->Text(), std::string("A"));
}

// The two paste shortcuts differ: Ctrl+V leaves the field empty, while Shift+Insert brings in all
// four characters of the clipboard, the j included.
void TestKeyAlphabetWindow::pasteShortcutsAreFilteredButShiftInsertIsNot() {
    QApplication::clipboard()->setText(QString::fromUtf8("jä 5"));
    form->Edit1->SetText("");
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit1->Text(), std::string());
    QTest::keyClick(form->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Q(form->Edit1->Text()), QString::fromUtf8("jä 5"));
    // Taken unchecked and shown as it stands.
    Click(form->BitBtn6);
    // 4 pasted characters and the 13 of the lower field make 17. The ä counts as one, because the
    // key is held in Windows-1252.
    QCOMPARE(Alphabet, Cp1252("jä 5NOPQRSTUVWXYZ"));
    QCOMPARE(LetterCellsText(), QString::fromUtf8("jä 5NOPQRSTUVWXYZ"));
}

void TestKeyAlphabetWindow::droppedTextIsNotFiltered() {
    form->Edit2->SetText("");
    QMimeData dragged;
    dragged.setText(QString::fromUtf8("jä @5"));
    const QPoint middle = form->Edit2->rect().center();
    // The events are sent straight to the field, without a real drag. The enter event comes first,
    // as it does in a real drag, and both events only point to the mime data, which has to outlive
    // them.
    QDragEnterEvent enter(middle, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Edit2, &enter);
    QDropEvent drop(middle, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Edit2, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(Q(form->Edit2->Text()), QString::fromUtf8("jä @5"));
}

void TestKeyAlphabetWindow::cellsOfAShortKeyAreEmpty() {
    form->Edit1->SetText("ABC");
    form->Edit2->SetText("");
    Click(form->BitBtn6);
    QCOMPARE(Alphabet, Text("ABC"));
    QCOMPARE(LetterCells[0]->text(), QString("A"));
    QCOMPARE(LetterCells[2]->text(), QString("C"));
    // The cells showed the whole alphabet at start, so the ones past the key's end must be
    // cleared, not just left alone.
    for (int k = 3; k < 26; ++k)
        QCOMPARE(LetterCells[k]->text(), QString());
    // An empty key can be taken as well and empties all the cells.
    form->Edit1->SetText("");
    Click(form->BitBtn6);
    QCOMPARE(LetterCellsText(), QString());
}

void TestKeyAlphabetWindow::aLongKeyShowsItsFirst26Characters() {
    form->Edit1->SetText("ABCDEFGHIJKLMNOP");
    form->Edit2->SetText("QRSTUVWXYZABCDEF");
    Click(form->BitBtn6);
    // 16 + 16 = 32 characters are kept in Alphabet; the last six, ABCDEF, have no cell to stand
    // in.
    QCOMPARE(Alphabet.size(), std::size_t(32));
    QCOMPARE(LetterCellsText(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

void TestKeyAlphabetWindow::noNewKeyCanBeDrawnOnceOneIsTaken() {
    Click(form->BitBtn6);
    // The button is disabled by now, so this click must change neither the key nor the fields.
    Click(form->BitBtn5);
    QCOMPARE(Alphabet, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(Q(form->Edit1->Text()), QString("ABCDEFGHIJKLM"));
    // The fields can still be edited and taken again.
    form->Edit2->SetText("NOPQRSTUVWXYZ");
    form->Edit1->SetText("BACDEFGHIJKLM");
    Click(form->BitBtn6);
    QCOMPARE(LetterCellsText(), QString("BACDEFGHIJKLMNOPQRSTUVWXYZ"));
}

QTEST_MAIN(TestKeyAlphabetWindow)
#include "tst_KeyAlphabetWindow.moc"
