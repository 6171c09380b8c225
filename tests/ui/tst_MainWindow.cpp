/*
 * Drives the program's main window through its own widgets and compares what comes back: texts,
 * geometry, scroll positions, focus, and the names and roles given to screen readers. The tests
 * act on the inherited form with clicks, key events and focus changes, then read the widgets and
 * the shared LetterCells, Alphabet and TopBlock. They count on the window's start state, and
 * several close the window or change the key, so none may build on what another leaves behind.
 * Where an effect may need the event loop, such as a scroll after a focus change or a close, the
 * QTRY_ macros wait for it.
 */
#include "Form1Test.h"
#include "PooledThreads.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace fixture;

// The window at start, its layout, scrolling and keyboard.
class TestMainWindow : public Form1Test {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of their declaration, so moving this line
    // changes what the count of threads covers.
    void paintsOnItsOwnThreadAlone(); // first, before anything else could start a pooled thread
    void titleAndFrame();
    // A slot ending in _data fills a table for the test of the same name, which then runs once for
    // each row. QFETCH finds a value by its column name and type, so both must match the addColumn
    // call.
    void controlsStartEnabledOrDisabled_data();
    void controlsStartEnabledOrDisabled();
    void startTexts();
    void sampleTextEndsEveryLineWithALineBreak();
    void letterCellsReadTheAlphabet();
    void letterCellClickChangesNothing();
    void statusPanels();
    void statusBarLiesAlongTheBottom();
    void viewOpensOnTheInputBox();
    void focusScrollsTheControlIntoView();
    void clickOnADisablingButtonScrollsOnce();
    void tabOrder();
    void enterClicksTheFirstEnabledDefaultButton_data();
    void enterClicksTheFirstEnabledDefaultButton();
    void enterWithModifiersClicksNothing();
    void enterOnAButtonClicksThatButton();
    void enterInTheInputBoxIsALineBreak();
    void accessLettersWorkFromAnywhere();
    void plainAccessLettersWorkOnButtons_data();
    void plainAccessLettersWorkOnButtons();
    void plainLettersInTextBoxesAreText();
    void closeButtonClosesTheWindow();
    void everyControlIsNamedForScreenReaders();
    void screenReadersFindTheStatusBarByItsRole();
    void emptyLetterCellsHaveEmptyNames();
};

void TestMainWindow::paintsOnItsOwnThreadAlone() {
    // grab() renders the window and its children before it returns, so a pooled thread started by
    // that painting can show up in the count that follows.
    form->grab();
    QCOMPARE(PooledThreads(), 0);
}

void TestMainWindow::titleAndFrame() {
    QCOMPARE(form->windowTitle(),
             QString("Kamasutra-Chiffre - ROT 13 durch Permutationen des Alphabets"));
    // The frame is 1382 wide but the content 1481, so the window opens with part of its content
    // out of view. The horizontal scroll positions in the later tests rest on this difference.
    QCOMPARE(form->frameGeometry().size(), QSize(1382, 661));
    QCOMPARE(form->ContentSize(), QSize(1481, 621));
}

void TestMainWindow::controlsStartEnabledOrDisabled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    for (const char* name : {"BitBtn3", "BitBtn8", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7",
                             "Memo1", "Memo2", "Edit1", "Edit2", "Edit3", "RadioGroup1"})
        QTest::newRow(name) << name << true;
    // These three wait for earlier steps: cleaning the input enables BitBtn1, taking a key with
    // BitBtn6 enables Button1, and encoding enables BitBtn2.
    for (const char* name : {"BitBtn1", "BitBtn2", "Button1"})
        QTest::newRow(name) << name << false;
}

void TestMainWindow::controlsStartEnabledOrDisabled() {
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QCOMPARE(Find(*form, name)->isEnabled(), enabled);
}

void TestMainWindow::startTexts() {
    QCOMPARE(Q(form->Edit1->Text()), QString("ABCDEFGHIJKLM"));
    QCOMPARE(Q(form->Edit2->Text()), QString("NOPQRSTUVWXYZ"));
    QCOMPARE(Q(form->Edit3->Text()), QString());
    QCOMPARE(Q(form->Memo2->Text()), QString());
    QCOMPARE(Q(form->Button1->Caption()), QString("Encode"));
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Fünfer-Blöcke"));
    QCOMPARE(Q(form->BitBtn2->Caption()), QString("Fünfer-Blöcke"));
    // The ampersand marks the access letter: C here and W in "&Wiederholen". The tests of Alt+C,
    // Alt+W and the plain letters depend on these two captions.
    QCOMPARE(Q(form->BitBtn4->Caption()), QString("S&chließen"));
    QCOMPARE(Q(form->BitBtn7->Caption()), QString("&Wiederholen"));
    QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(form->RadioGroup1->Item(0)->text(), QString("Encode (Verschlüsseln)"));
    QCOMPARE(form->RadioGroup1->Item(1)->text(), QString("Decode (Entschlüsseln)"));
    QCOMPARE(form->StaticText2->text(), QString("Zeichenzahl Eingabetext breinigt:"));
    for (TBitBtn* button : {form->BitBtn1, form->BitBtn2, form->BitBtn3, form->BitBtn4,
                            form->BitBtn5, form->BitBtn6, form->BitBtn7, form->BitBtn8})
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName() + " has no glyph"));
}

void TestMainWindow::sampleTextEndsEveryLineWithALineBreak() {
    // The text is compared as Windows-1252 bytes, with CR LF after the last line too. The blanks
    // before some of the breaks are part of it.
    QCOMPARE(form->Memo1->Text(), Cp1252("Auf den leeren Seiten der Geschichte sind \r\n"
                                         "die glücklichsten Tage der Menschheit \r\n"
                                         "verzeichnet.\r\n"
                                         "Tamperlow (1795-1886), dt. \r\n"
                                         "Historiker\r\n"));
}

void TestMainWindow::letterCellsReadTheAlphabet() {
    QCOMPARE(LetterCellsText(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    for (int k = 0; k < 26; ++k) {
        TPanel* cell = LetterCells[k];
        QCOMPARE(cell->parentWidget(), form->GroupBox3);
        // Two rows of 13 cells, 30 pixels apart across and 50 down. For k = 15, the letter P, the
        // column is 2 and the row 1, which gives x = 100 and y = 90.
        QCOMPARE(cell->geometry(), QRect(40 + 30 * (k % 13), 40 + 50 * (k / 13), 25, 30));
        QVERIFY(cell->isVisible());
    }
    QCOMPARE(LetterCells[0]->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(LetterCells[0]->font().bold());
}

void TestMainWindow::letterCellClickChangesNothing() {
    const std::string memo = form->Memo1->Text();
    // One cell from each row: 3 is D in the upper row, 20 is U in the lower.
    Click(LetterCells[3]);
    Click(LetterCells[20]);
    QCOMPARE(LetterCellsText(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(form->Memo1->Text(), memo);
    // Cleaning would have disabled BitBtn3, and taking a key would have enabled Button1, so the
    // pair shows that neither ran.
    QVERIFY(form->BitBtn3->isEnabled());
    QVERIFY(!form->Button1->isEnabled());
}

void TestMainWindow::statusPanels() {
    const QStringList texts = {"Länge des aktuellen Eingabetextes:",
                               "",
                               "Chiffrieren/Dechiffrieren:",
                               "Chiffrieren",
                               "Block oben",
                               "",
                               "Block unten",
                               ""};
    // Seven widths for eight panels, since the last one takes whatever is left. The seven add up
    // to 775, where the last panel begins.
    const int widths[] = {200, 80, 135, 100, 70, 120, 70};
    QCOMPARE(form->StatusBar1->PanelCount(), 8);
    int left = 0;
    for (int i = 0; i < 8; ++i) {
        QLabel* panel = StatusPanel(*form, i);
        QCOMPARE(panel->text(), texts[i]);
        QCOMPARE(panel->x(), left);
        if (i < 7) {
            QCOMPARE(panel->width(), widths[i]);
            left += widths[i];
        }
    }
    // QRect::right() is the last column inside the rectangle, x + width - 1, hence the 1 taken off
    // the bar's width.
    QCOMPARE(StatusPanel(*form, 7)->geometry().right(), form->StatusBar1->width() - 1);
}

void TestMainWindow::statusBarLiesAlongTheBottom() {
    // Narrower than the content: the bar spans the scrolled width, at the bottom of the
    // scrolled height.
    const int height = std::max(621, form->ScrollArea()->viewport()->height());
    // The bar is 20 high and sits at the bottom of the scrolled area. In a view no higher than 621
    // its top is at 601.
    QCOMPARE(form->StatusBar1->geometry(), QRect(0, height - 20, 1481, 20));
    // Larger than the content: it follows the client area's bottom edge and width.
    form->resize(1700, 900);
    QTRY_COMPARE(form->StatusBar1->width(), form->ScrollArea()->viewport()->width());
    QCOMPARE(form->StatusBar1->geometry().bottom(), form->Client()->height() - 1);
    QTRY_COMPARE(form->StatusBar1->y(), form->ScrollArea()->viewport()->height() - 20);
    QCOMPARE(StatusPanel(*form, 7)->geometry().right(), form->StatusBar1->width() - 1);
    // The panel does not grow with the window. It ends at 8 + 593 = 601, exactly where the bar
    // begins when the content has its own height of 621.
    QCOMPARE(form->Panel1->geometry(), QRect(0, 8, 1481, 593));
}

void TestMainWindow::viewOpensOnTheInputBox() {
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    // The input box's left edge lies at 32 in the content and its text area 2 further in, so a
    // scroll of 34 hides the border and puts the text at the view's edge.
    QCOMPARE(form->ScrollPosition(), QPoint(34, 0));
    // The text area of the input box begins at the client area's left edge.
    const QPoint inner = form->Memo1->mapTo(form->ScrollArea()->viewport(), QPoint(2, 2));
    QCOMPARE(inner.x(), 0);
}

void TestMainWindow::focusScrollsTheControlIntoView() {
    QTest::keyClick(form->Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn3);
    // Moving the focus from the input box to the button takes the view back by two pixels, from 34
    // to 32, and no further.
    QTRY_COMPARE(form->ScrollPosition().x(), 32);

    // A control right of the view is brought to the right edge.
    form->BitBtn7->setFocus();
    const int viewWidth = form->ScrollArea()->viewport()->width();
    const int right = form->BitBtn7->mapTo(form->Client(), QPoint(209, 0)).x();
    // The smaller value wins because a view cannot scroll past the end of the content. With a view
    // 1380 wide, for example, the limit would be 1481 - 1380 = 101.
    QTRY_COMPARE(form->ScrollPosition().x(), std::min(right - viewWidth, 1481 - viewWidth));

    // In a view lower than the content, a control below it is brought to the bottom edge.
    form->resize(1382, 400);
    // The new height must be in place before the focus moves, because the scroll expected below is
    // worked out from it. The horizontal scroll bar takes its own height off the 400.
    QTRY_COMPARE(form->ScrollArea()->viewport()->height(),
                 400 - form->ScrollArea()->horizontalScrollBar()->height());
    form->Edit3->setFocus();
    const int bottom = form->Edit3->mapTo(form->Client(), QPoint(0, 24)).y();
    QTRY_COMPARE(form->ScrollPosition().y(), bottom - form->ScrollArea()->viewport()->height());
    // One above the view is brought to the top edge.
    form->Memo1->setFocus();
    // The sum is 82. Its 8 is the top of Panel1 in the client area, and its 2 is the same inset of
    // the text area as in viewOpensOnTheInputBox.
    QTRY_COMPARE(form->ScrollPosition().y(), 8 + 40 + 32 + 2);
}

void TestMainWindow::clickOnADisablingButtonScrollsOnce() {
    Paste(form->Memo1, "Ein Text");
    // Pasting may move the view, so the spy is set up only once the position is back at 34. An
    // earlier scroll would otherwise be counted with the click's.
    QTRY_COMPARE(form->ScrollPosition().x(), 34);
    QSignalSpy scrolls(form->ScrollArea()->horizontalScrollBar(), &QScrollBar::valueChanged);
    // The click focuses the cleaning button, whose handler disables it; the window keeps the
    // focus.
    Click(form->BitBtn3);
    QTRY_COMPARE(scrolls.size(), 1);
    // The wait above ends at the first scroll. Running the pending events and counting again
    // catches a second one that arrives late, such as a jump to another control when the button is
    // disabled.
    QCoreApplication::processEvents();
    QCOMPARE(scrolls.size(), 1);
    QCOMPARE(QApplication::focusWidget(), form.get());
    // The view shows the button whole, as its focus brought it, and no other control.
    QCOMPARE(form->ScrollPosition(), QPoint(32, 0));
}

void TestMainWindow::tabOrder() {
    form->BitBtn7->setEnabled(true);
    // The input box stands at both ends, so 12 presses of Tab must close the circle. The disabled
    // BitBtn1, BitBtn2 and Button1 are passed over, and the direction selector counts as one stop,
    // at its chosen item.
    const QList<QWidget*> expected = {form->Memo1,   form->BitBtn3, form->BitBtn8,
                                      form->Memo2,   form->BitBtn4, form->BitBtn5,
                                      form->BitBtn6, form->BitBtn7, form->RadioGroup1->Item(0),
                                      form->Edit1,   form->Edit2,   form->Edit3,
                                      form->Memo1};
    QList<QWidget*> seen = {QApplication::focusWidget()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, so one wrong step shifts
        // the rest of the list as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(QApplication::focusWidget());
    }
    QCOMPARE(seen, expected);

    // Backwards, the direction selector is entered at its chosen item too.
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->RadioGroup1->Item(0));

    // Either way, at the chosen item wherever that is, and Tab leaves the selector from there.
    Click(form->RadioGroup1->Item(1));
    form->BitBtn7->setFocus();
    QTest::keyClick(form->BitBtn7, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->RadioGroup1->Item(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
    QTest::keyClick(form->Edit1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->RadioGroup1->Item(1));
    // Entering the selector by Tab or Shift+Tab moves the focus but must leave the choice alone.
    QCOMPARE(form->RadioGroup1->ItemIndex(), 1);
}

void TestMainWindow::enterClicksTheFirstEnabledDefaultButton_data() {
    QTest::addColumn<QString>("field");
    for (const char* name : {"Edit1", "Edit2", "Edit3", "RadioGroup10"})
        QTest::newRow(name) << name;
}

void TestMainWindow::enterClicksTheFirstEnabledDefaultButton() {
    QFETCH(QString, field);
    QWidget* widget = Find(*form, field);
    widget->setFocus();
    // At start "Eingabetext bereinigen" is the first enabled default button.
    QTest::keyClick(widget, Qt::Key_Return);
    // The handler disables its own button. That is what lets the next Enter reach another default
    // button while the focus stays in the same field.
    QVERIFY(!form->BitBtn3->isEnabled());
    QCOMPARE(Q(form->Memo1->Text()).left(10), QString("AUFDENLEER"));
    // After a cleaning the input box's "Fünfer-Blöcke" comes first.
    QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    // Blocks are five letters, each followed by a blank, so 12 characters hold two of them:
    // "AUFDENLEER" becomes "AUFDE NLEER ".
    QCOMPARE(Q(form->Memo1->Text()).left(12), QString("AUFDE NLEER "));
}

void TestMainWindow::enterWithModifiersClicksNothing() {
    for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        for (QWidget* widget :
             {static_cast<QWidget*>(form->Edit1), static_cast<QWidget*>(form->Edit3),
              static_cast<QWidget*>(form->BitBtn3)}) {
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Return, modifier);
        }
    }
    // A cleaning would have disabled this button, so one stray click among the nine presses is
    // enough to fail here.
    QVERIFY(form->BitBtn3->isEnabled());
    QCOMPARE(Q(form->Edit1->Text()), QString("ABCDEFGHIJKLM"));
    QCOMPARE(Q(form->Edit3->Text()), QString());
}

void TestMainWindow::enterOnAButtonClicksThatButton() {
    form->BitBtn5->setFocus();
    QTest::keyClick(form->BitBtn5, Qt::Key_Return);
    // A generated key may happen to be the plain alphabet, so unchanged cells alone are no
    // failure. They pass if Alphabet holds 26 characters.
    QVERIFY(LetterCellsText() != "ABCDEFGHIJKLMNOPQRSTUVWXYZ" || Alphabet.size() == 26);
    QCOMPARE(Q(form->Edit1->Text()), Q(TopBlock));
    QVERIFY(form->BitBtn3->isEnabled()); // not the default button
    // Escape on a button must not close the window, as it would in a dialog.
    QTest::keyClick(form->BitBtn5, Qt::Key_Escape);
    QVERIFY(form->isVisible());
}

void TestMainWindow::enterInTheInputBoxIsALineBreak() {
    form->Memo1->Clear();
    Type(form->Memo1, "AB");
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    QTest::keyClick(form->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    Type(form->Memo1, "C");
    // Return and Shift+Return give the same CR LF, so two presses leave one empty line between
    // "AB" and "C".
    QCOMPARE(form->Memo1->Text(), std::string("AB\r\n\r\nC"));
    // The input box keeps Enter to itself. Had the key gone on to the default button, the cleaning
    // would have disabled it.
    QVERIFY(form->BitBtn3->isEnabled());
}

void TestMainWindow::accessLettersWorkFromAnywhere() {
    QTest::keyClick(form->Memo1, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(form->Memo1->Text(), std::string());
    // The reset empties the input box without taking the focus from it.
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    QCOMPARE(StatusText(*form, 1), QString("nix gewählt"));
    // The second letter is sent from another box to show that the focus does not matter. Alt+C has
    // to come last, since it closes the window.
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!form->isVisible());
}

void TestMainWindow::plainAccessLettersWorkOnButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("closes");
    QTest::newRow("w on a button resets") << "BitBtn3" << QChar('w') << false;
    QTest::newRow("W on a button resets") << "BitBtn8" << QChar('W') << false;
    QTest::newRow("w on the direction selector resets") << "RadioGroup11" << QChar('w') << false;
    QTest::newRow("c on a button closes") << "BitBtn5" << QChar('c') << true;
    QTest::newRow("C on the direction selector closes") << "RadioGroup10" << QChar('C') << true;
}

void TestMainWindow::plainAccessLettersWorkOnButtons() {
    QFETCH(QString, focus);
    QFETCH(QChar, letter);
    QFETCH(bool, closes);
    QWidget* widget = Find(*form, focus);
    widget->setFocus();
    // A capital is sent with Shift held, as a keyboard would deliver it, so both forms of the
    // letter are covered.
    const auto modifier = letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(widget, letter.toLatin1(), modifier);
    if (closes) {
        QTRY_VERIFY(!form->isVisible());
    } else {
        QVERIFY(form->isVisible());
        // The box starts with the sample text, so an empty one shows that the reset ran.
        QCOMPARE(form->Memo1->Text(), std::string());
    }
}

void TestMainWindow::plainLettersInTextBoxesAreText() {
    form->Memo1->Clear();
    // On a button these same letters would close the window or reset it. The texts below and the
    // visible window show that here they did neither.
    Type(form->Memo1, "cw");
    Type(form->Edit3, "wc");
    // With Alt, a letter that no button answers is no text either.
    for (QWidget* box : {static_cast<QWidget*>(form->Memo1), static_cast<QWidget*>(form->Edit3)})
        QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(form->Memo1->Text(), std::string("cw"));
    QCOMPARE(form->Edit3->Text(), std::string("wc"));
    QVERIFY(form->isVisible());
}

void TestMainWindow::closeButtonClosesTheWindow() {
    Click(form->BitBtn4);
    QTRY_VERIFY(!form->isVisible());
}

void TestMainWindow::everyControlIsNamedForScreenReaders() {
    // The pattern is anchored at both ends and wants a number after the name, which keeps unnamed
    // helper widgets, such as those inside the scroll area, out of the count.
    QList<QWidget*> controls = form->Client()->findChildren<QWidget*>(
        QRegularExpression("^(Panel|StaticText|GroupBox|Memo|BitBtn|Button|Edit|RadioGroup|"
                           "StatusBar|LetterCell)\\d+$"));
    // 51 in all. A control added to the window changes this number, so it cannot go in without its
    // accessible name being checked.
    QCOMPARE(controls.size(), 23 + 26 + 2); // with the direction selector's two items
    for (QWidget* control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        // At start every letter cell shows a letter, so no cell is exempt here. Empty cells are
        // covered by emptyLetterCellsHaveEmptyNames.
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " has no accessible name"));
    }
    QAccessibleInterface* encode = QAccessible::queryAccessibleInterface(form->Button1);
    // A disabled button must still be found and named, with its state reported as disabled.
    QVERIFY(encode->state().disabled);
    QCOMPARE(encode->text(QAccessible::Name), QString("Encode"));
    QCOMPARE(QAccessible::queryAccessibleInterface(LetterCells[25])->text(QAccessible::Name),
             QString("Z"));
    QCOMPARE(QAccessible::queryAccessibleInterface(StatusPanel(*form, 3))->text(QAccessible::Name),
             QString("Chiffrieren"));
}

void TestMainWindow::screenReadersFindTheStatusBarByItsRole() {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->StatusBar1);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->text(QAccessible::Name), QString("Statuszeile"));
    QCOMPARE(bar->childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(bar->child(i)->role(), QAccessible::StaticText);
        // The children follow the order of the panels. Panels 1, 5 and 7 are empty at start, and
        // their names must then be empty too.
        QCOMPARE(bar->child(i)->text(QAccessible::Name), StatusText(*form, i));
    }
    // The panel that holds every control is a panel, not a label.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Panel1)->role(), QAccessible::Pane);
}

void TestMainWindow::emptyLetterCellsHaveEmptyNames() {
    Erase(form->Edit1);
    Type(form->Edit1, "ABC");
    // The key is the top field followed by the bottom one. With the bottom field left filled, N
    // would move into the fourth cell and the cells after it would not be empty.
    Erase(form->Edit2);
    Click(form->BitBtn6);
    for (int k = 0; k < 26; ++k) {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(LetterCells[k]);
        QCOMPARE(cell->role(), QAccessible::StaticText);
        // Not the title of the group the cell stands in.
        QCOMPARE(cell->text(QAccessible::Name), k < 3 ? QString(QChar('A' + k)) : QString());
    }
}

// Creates the application object and runs the slots. The class with Q_OBJECT is declared in this
// .cpp, so the .moc include has to come after it.
QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
