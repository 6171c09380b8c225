/*
 * Creates a fresh main window for a test, drives it with simulated mouse and key events and reads
 * back what it shows. The program keeps part of its state in globals, so NewForm1 resets those
 * before it builds the window, and LetterCellsText later reads the cells through one of them. A
 * missing control, panel or cell is thrown as a runtime_error. Snapshots taken before and after an
 * action are compared by key with Changed.
 */
#include "Form1Fixture.h"

#include "Application.h"
#include "Cp1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace fixture {

std::unique_ptr<TForm1> NewForm1() {
    forms::InitializeQtSettings();
    Alphabet.clear();
    TopBlock.clear();
    BottomBlock.clear();
    CleanText.clear();
    OutputText.clear();
    CharCount = 0;
    // Drops pointers left from an earlier window, so that LetterCellsText can tell by a null entry
    // that this one made no cells.
    LetterCells = {};
    auto form = std::make_unique<TForm1>();
    // The global only borrows the window; the returned pointer owns it.
    Form1 = form.get();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        throw std::runtime_error("the main window did not become active");
    return form;
}

QWidget* Find(const TForm1& form, const QString& name) {
    if (QWidget* widget = form.findChild<QWidget*>(name))
        return widget;
    throw std::runtime_error("no control named " + name.toStdString());
}

QLabel* StatusPanel(const TForm1& form, int index) {
    if (QLabel* panel = form.StatusBar1->Panel(index))
        return panel;
    throw std::runtime_error("no status panel " + std::to_string(index));
}

QString StatusText(const TForm1& form, int index) {
    return StatusPanel(form, index)->text();
}

QString LetterCellsText() {
    QString text;
    for (TPanel* cell : LetterCells) {
        if (!cell)
            throw std::runtime_error("the letter cells were not created");
        text += cell->text();
    }
    return text;
}

void Click(QWidget* widget) {
    if (!widget->isVisible())
        throw std::runtime_error(widget->objectName().toStdString() + " is not visible");
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void Type(QWidget* widget, const QString& text) {
    widget->setFocus(Qt::OtherFocusReason);
    // toLatin1() gives 0 for a character outside Latin-1, so such text has to go through TypeText.
    for (const QChar c : text)
        QTest::keyClick(widget, c.toLatin1());
}

void TypeText(QWidget* widget, const QString& text) {
    widget->setFocus(Qt::OtherFocusReason);
    for (const QChar c : text) {
        // Qt's key codes for Latin-1 letters are their capitals' code points.
        const QChar capital = c.toUpper();
        // "ä" (228) is sent with the key code of "Ä" (196), while the event's text stays "ä". The
        // capital of "ÿ" is 376, outside Latin-1, so it goes out as Key_unknown with its text
        // intact.
        const auto key = capital.unicode() < 256 ? Qt::Key(capital.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

void Erase(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    if (qobject_cast<QLineEdit*>(widget)) {
        // Ctrl+A is a control character that the key fields' filter discards.
        QTest::keyClick(widget, Qt::Key_Home);
        // Home, then Shift+End, selects the whole line without Ctrl+A.
        QTest::keyClick(widget, Qt::Key_End, Qt::ShiftModifier);
    } else {
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClick(widget, Qt::Key_Delete);
}

void Paste(QWidget* widget, const QString& text) {
    // The text stays on the clipboard afterwards. Erase also gives the widget the focus.
    QApplication::clipboard()->setText(text);
    Erase(widget);
    if (qobject_cast<QLineEdit*>(widget))
        QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// The watcher has to start before the click: a modal box runs its own event loop inside the
// handler, so Click would not return until the box is closed. The QPointer turns null if the timer
// has been deleted meanwhile, and only a timer that still exists is stopped here.
bool ClickWithoutModalBox(QWidget* button) {
    auto box = std::make_shared<ModalBox>();
    QPointer<QTimer> watcher = support::WatchForModalBox(box);
    Click(button);
    // The handler has run to its end: a box it opened has been closed by now.
    if (watcher) {
        watcher->stop();
        watcher->deleteLater();
    }
    return !box->seen;
}

// Entries are keyed by object name, so the names must differ or a later entry replaces an earlier
// one. Throws if a letter cell is missing.
Snapshot TakeSnapshot(const TForm1& form) {
    Snapshot shown;
    for (TMemo* memo : {form.Memo1, form.Memo2})
        shown[memo->objectName()] = Q(memo->Text());
    for (TEdit* field : {form.Edit1, form.Edit2, form.Edit3})
        shown[field->objectName()] = Q(field->Text());
    const std::initializer_list<TButton*> buttons = {form.Button1, form.BitBtn1, form.BitBtn2,
                                                     form.BitBtn3, form.BitBtn4, form.BitBtn5,
                                                     form.BitBtn6, form.BitBtn7, form.BitBtn8};
    for (TButton* button : buttons) {
        shown[button->objectName() + " caption"] = Q(button->Caption());
        shown[button->objectName() + " enabled"] = button->isEnabled() ? "on" : "off";
    }
    shown["RadioGroup1"] = QString::number(form.RadioGroup1->ItemIndex());
    for (int panel = 0; panel < form.StatusBar1->PanelCount(); ++panel)
        shown[QString("StatusPanel%1").arg(panel)] = StatusText(form, panel);
    shown["LetterCells"] = LetterCellsText();
    return shown;
}

// Walks only the later snapshot: a key found only in the earlier one is not reported, and a new
// key whose value is empty counts as unchanged, because value() yields an empty string for a
// missing key.
QStringList Changed(const Snapshot& before, const Snapshot& after) {
    QStringList changed;
    for (auto entry = after.begin(); entry != after.end(); ++entry) {
        if (before.value(entry.key()) != entry.value())
            changed.append(entry.key());
    }
    return changed;
}

QString Q(std::string_view text) {
    return forms::ToQString(text);
}

} // namespace fixture
