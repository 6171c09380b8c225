#include "Memo.h"

#include "Cp1252.h"
#include "ScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace forms {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderWidth);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBar(new ScrollBar(Qt::Vertical));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isEmpty())
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        DressScrollBarAsTheForms();
}

// Every role set, so that none comes from the box: the style draws a bar's arrows and outlines
// in the text and window colours, which for a box are yellow and navy.
void TMemo::DressScrollBarAsTheForms() {
    QPalette palette = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    verticalScrollBar()->setPalette(palette);
}

QTextOption::WrapMode TMemo::WrapModeFor(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongRun)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

std::string TMemo::Text() const {
    return LinesFromQString(toPlainText());
}

void TMemo::SetText(std::string_view text) {
    // CR LF, a lone CR and a lone LF each end a line.
    const QString lines = LinesToQString(text);
    const QTextOption::WrapMode mode = WrapModeFor(lines);
    if (mode != wordWrapMode()) {
        // A new wrap mode lays out the text the box still holds; emptied first, only the new
        // text is laid out.
        clear();
        setWordWrapMode(mode);
    }
    setPlainText(lines);
    keepLongLines_ = lines.size() > kLongLine;
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    // Qt's first paint of a new text works out the glyphs of its whole lines, far more than a
    // paint needs; from the second paint on it is what to keep. So the box paints once more
    // straight after, while the user looks at the text.
    if (keepLongLines_) {
        keepLongLines_ = false;
        KeepLongLineLayouts();
        viewport()->update();
    }
}

void TMemo::KeepLongLineLayouts() {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() > kLongLine)
            block.layout()->setCacheEnabled(true);
    }
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && WrapModeFor(source->text()) == QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
    if (source->hasText() && source->text().size() > kLongLine)
        keepLongLines_ = true;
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
