#include "Form1Test.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace fixture;

// A handler that disables the focused button leaves the keyboard focus with the window: no
// other control gets it, the view stays where it is, and the keys go to the window itself.
class TestFocusAfterDisabling : public Form1Test {
    Q_OBJECT
private slots:
    void cleaningLeavesTheFocusWithTheWindow_data();
    void cleaningLeavesTheFocusWithTheWindow();
    void theWarningBoxGivesTheFocusBackToTheWindow();
    void tabMovesOnFromTheDisabledButton_data();
    void tabMovesOnFromTheDisabledButton();
    void enterOnTheWindowPressesTheFirstEnabledDefaultButton();
    void accessLettersWorkOnTheWindow();
    void keysAfterAResetOnTheOutputBlocksLeaveTheProgramOpen();

private:
    // Keys as the window system delivers them: to the focused control, or to the window where
    // none has the focus, through the window's shortcuts first.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }
    void TypeToWindow(const char* letters) {
        for (const char* c = letters; *c; ++c)
            QTest::keyClick(form->windowHandle(), *c);
    }
    // Cleans with Enter on the cleaning button, reached by Tab from the input box.
    void CleanWithEnter() {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->BitBtn3);
        Press(Qt::Key_Return);
        QVERIFY(!form->BitBtn3->isEnabled());
    }
    // Cleans, takes the key, encodes, and focuses the output box's blocks button.
    void FocusTheOutputBlocks() {
        QVERIFY(ClickWithoutModalBox(form->BitBtn3));
        QVERIFY(ClickWithoutModalBox(form->BitBtn6));
        QVERIFY(ClickWithoutModalBox(form->Button1));
        form->BitBtn2->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), form->BitBtn2);
    }
};

void TestFocusAfterDisabling::cleaningLeavesTheFocusWithTheWindow_data() {
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QSize>("size");
    QTest::newRow("click, window as at start") << true << QSize();
    QTest::newRow("Enter, window as at start") << false << QSize();
    QTest::newRow("click, small window") << true << QSize(800, 420);
    QTest::newRow("Enter, small window") << false << QSize(800, 420);
}

void TestFocusAfterDisabling::cleaningLeavesTheFocusWithTheWindow() {
    QFETCH(bool, byClick);
    QFETCH(QSize, size);
    if (size.isValid()) {
        form->resize(size);
        QTRY_VERIFY(form->ScrollArea()->viewport()->width() < 800);
    }
    if (byClick) {
        // The view shows the cleaning button whole, so its focus scrolls nothing either.
        form->ScrollArea()->horizontalScrollBar()->setValue(0);
        form->ScrollArea()->verticalScrollBar()->setValue(0);
        QCOMPARE(QApplication::focusWidget(), form->Memo1);
        const QPoint before = form->ScrollPosition();
        QVERIFY(ClickWithoutModalBox(form->BitBtn3));
        QCoreApplication::processEvents();
        QCOMPARE(form->ScrollPosition(), before);
    } else {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->BitBtn3);
        QCoreApplication::processEvents();
        const QPoint before = form->ScrollPosition();
        Press(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(form->ScrollPosition(), before);
    }
    QCOMPARE(Q(form->Memo1->Text()).left(10), QString("AUFDENLEER"));
    QCOMPARE(QApplication::focusWidget(), form.get());

    // Letters, the access letters among them, type nothing and press nothing.
    const Snapshot shown = TakeSnapshot(*form);
    const QPoint view = form->ScrollPosition();
    TypeToWindow("xyzwcWC ");
    QCOMPARE(Changed(shown, TakeSnapshot(*form)), QStringList());
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.get());
    QCOMPARE(form->ScrollPosition(), view);
}

void TestFocusAfterDisabling::theWarningBoxGivesTheFocusBackToTheWindow() {
    form->Memo1->Clear();
    Press(Qt::Key_Tab);
    const auto box = ExpectModalBox();
    Press(Qt::Key_Return);
    QTRY_VERIFY(box->seen);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // What a window manager does once the box has gone.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form.get());
    TypeToWindow("abc");
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(form->Memo2->Text(), std::string());
}

void TestFocusAfterDisabling::tabMovesOnFromTheDisabledButton_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Tab after a cleaning") << false << false << "Memo2";
    QTest::newRow("Shift+Tab after a cleaning") << false << true << "BitBtn1";
    QTest::newRow("Tab after Alt+W on the output blocks") << true << false << "BitBtn4";
    QTest::newRow("Shift+Tab after Alt+W on the output blocks") << true << true << "Memo2";
}

void TestFocusAfterDisabling::tabMovesOnFromTheDisabledButton() {
    QFETCH(bool, reset);
    QFETCH(bool, backwards);
    QFETCH(QString, expected);
    if (reset) {
        FocusTheOutputBlocks();
        Press(Qt::Key_W, Qt::AltModifier);
        QVERIFY(!form->BitBtn2->isEnabled());
    } else {
        CleanWithEnter();
    }
    QCOMPARE(QApplication::focusWidget(), form.get());
    if (backwards)
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find(*form, expected));
}

void TestFocusAfterDisabling::enterOnTheWindowPressesTheFirstEnabledDefaultButton() {
    CleanWithEnter();
    // With a modifier held, Enter presses nothing.
    for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        Press(Qt::Key_Return, modifier);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Fünfer-Blöcke"));
    // The input box's "Fünfer-Blöcke" comes first now, as from a key field.
    Press(Qt::Key_Return);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    QCOMPARE(Q(form->Memo1->Text()).left(12), QString("AUFDE NLEER "));
    QCOMPARE(form->Memo2->Text(), std::string());
}

void TestFocusAfterDisabling::accessLettersWorkOnTheWindow() {
    CleanWithEnter();
    Press(Qt::Key_W, Qt::AltModifier);
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(StatusText(*form, 1), QString("nix gewählt"));
    QVERIFY(form->BitBtn3->isEnabled());
    Press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!form->isVisible());
}

void TestFocusAfterDisabling::keysAfterAResetOnTheOutputBlocksLeaveTheProgramOpen() {
    FocusTheOutputBlocks();
    Press(Qt::Key_W, Qt::AltModifier);
    QCOMPARE(form->Memo2->Text(), std::string());
    QCOMPARE(QApplication::focusWidget(), form.get());
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    QVERIFY(form->isVisible());
    // Enter pressed the input box's "Fünfer-Blöcke", which stays enabled after the reset and
    // shows the empty clean text in blocks.
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    QCOMPARE(form->Memo1->Text(), std::string());
}

QTEST_MAIN(TestFocusAfterDisabling)
#include "tst_FocusAfterDisabling.moc"
