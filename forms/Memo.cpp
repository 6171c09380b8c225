#include "Memo.h"

#include "Cp1252.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

namespace forms {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderWidth);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isEmpty())
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
}

void TMemo::WrapFor(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongRun) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
    }
}

std::string TMemo::Text() const {
    std::string text = FromQString(toPlainText());
    std::string joined;
    joined.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            joined.push_back('\r');
        joined.push_back(c);
    }
    return joined;
}

void TMemo::SetText(std::string_view text) {
    // CR LF, a lone CR and a lone LF each end a line.
    QString lines = ToQString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    WrapFor(lines);
    setPlainText(lines);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        WrapFor(source->text());
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    // Enter with Shift or Ctrl is a plain line break here, not Qt's soft line separator.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
        !(event->modifiers() & Qt::AltModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace forms
