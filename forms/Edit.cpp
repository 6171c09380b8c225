#include "Edit.h"

#include "Application.h"
#include "Cp1252.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <limits>

namespace forms {
namespace {

constexpr char kBackspace = 8;

// The character a key press types, as the classic message loop reports it: Ctrl+letter
// gives the control character (Ctrl+V is 22), Enter gives CR or, with Ctrl, LF. Any other
// key gives the character it carries, whatever the modifiers: AltGr arrives as Ctrl+Alt or as
// a group switch. (Alt with a character types nothing; the form takes those keys first.)
// Returns false for keys that type nothing.
bool TypedCharacter(const QKeyEvent& event, char& key) {
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int code = event.key();
    if (code == Qt::Key_Backspace) {
        key = kBackspace;
        return true;
    }
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        key = (modifiers & Qt::ControlModifier) ? '\n' : '\r';
        return true;
    }
    if (code == Qt::Key_Escape) {
        key = 27;
        return true;
    }
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && code >= Qt::Key_A &&
        code <= Qt::Key_Z) {
        key = char(code - Qt::Key_A + 1);
        return true;
    }
    if (code == Qt::Key_Delete || event.text().isEmpty())
        return false;
    const std::string text = FromQString(event.text());
    if (text.size() != 1)
        return false;
    key = text[0];
    return true;
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // No length limit: Qt's default would cut a paste short without a word.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return FromQString(text());
}

void TEdit::SetText(std::string_view text) {
    setText(ToQString(text));
    // Qt leaves the caret at the end, which scrolls a text longer than the field to its end.
    setCursorPosition(0);
}

char TEdit::Filtered(char key) {
    if (OnKeyPress)
        Guarded([&] { OnKeyPress(key); });
    return key;
}

bool TEdit::Refuses(const QKeySequence& shortcut) {
    if (!OnKeyPress || shortcut.isEmpty())
        return false;
    const QKeyEvent key(QEvent::KeyPress, shortcut[0].key(), shortcut[0].keyboardModifiers());
    char typed = 0;
    return TypedCharacter(key, typed) && Filtered(typed) != typed;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Qt writes an entry's shortcut after a tab: "&Copy\tCtrl+C".
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0 &&
            Refuses(QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText)))
            action->setText(text.left(tab));
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    char typed = 0;
    if (!OnKeyPress || !TypedCharacter(*event, typed)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char key = Filtered(typed);
    if (key == 0) {
        event->accept();
    } else if (key == typed) {
        QLineEdit::keyPressEvent(event);
    } else if (static_cast<unsigned char>(key) >= 32) {
        insert(ToQString(std::string_view(&key, 1)));
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!OnKeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    std::string kept;
    for (const char typed : FromQString(event->commitString())) {
        if (const char key = Filtered(typed); static_cast<unsigned char>(key) >= 32)
            kept.push_back(key);
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(ToQString(kept), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

} // namespace forms
