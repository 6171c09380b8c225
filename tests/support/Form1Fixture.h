#pragma once

#include "Cp1252Literal.h"
#include "ModalBoxWatcher.h"
#include "Unit1.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class QWidget;

namespace fixture {

// A fresh main window, shown and active, with the program's state as at start.
std::unique_ptr<TForm1> NewForm1();

// The control of that object name inside the window; throws with the name if there is none,
// so that a test fails with a message instead of crashing.
QWidget* Find(const TForm1& form, const QString& name);
QLabel* StatusPanel(const TForm1& form, int index);
QString StatusText(const TForm1& form, int index);

// The captions of the 26 letter cells run together ("" for an empty one).
QString LetterCellsText();

// Clicks a button with the mouse, as a user would.
void Click(QWidget* widget);
// Focuses a control and types text into it key by key.
void Type(QWidget* widget, const QString& text);
// The same for any text: each key carries its character, umlauts and accents included.
void TypeText(QWidget* widget, const QString& text);
// Empties a text box or key field with the keyboard: selects everything, then Delete.
void Erase(QWidget* widget);
// Replaces the whole text of a text box or key field through the clipboard: Ctrl+V in a text
// box, Shift+Insert in a key field, whose keystroke filter discards Ctrl+V.
void Paste(QWidget* widget, const QString& text);

using support::ExpectModalBox;
using support::ModalBox;

// Clicks a button whose handler must open no modal box. One that opens anyway is closed, so
// that the test fails on the false returned instead of hanging in the box.
[[nodiscard]] bool ClickWithoutModalBox(QWidget* button);

// What the window shows, one entry per item: the texts of the boxes and fields ("Memo1"), the
// captions and enabled states of the buttons ("BitBtn1 caption", "BitBtn1 enabled"), the
// direction ("RadioGroup1"), the status panels ("StatusPanel3") and the letter cells
// ("LetterCells"). For telling what an action changed.
using Snapshot = QMap<QString, QString>;
Snapshot TakeSnapshot(const TForm1& form);
// The entries whose values differ between two snapshots, in key order.
QStringList Changed(const Snapshot& before, const Snapshot& after);

// The program's Windows-1252 text as a QString.
QString Q(std::string_view text);

} // namespace fixture
