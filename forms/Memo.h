#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace forms {

// A multi-line text box with a vertical scroll bar; lines wrap at the box's width.
// Its text reads back with the lines joined by CR LF. The box's colours are its text's: the
// scroll bar keeps those of the box's parent, as every other scroll bar of the window.
//
// Qt's word wrap looks for the end of an unbroken run afresh on every line, so a long text
// without spaces, such as a cleaned text, takes quadratic time to lay out. Such a run breaks
// anywhere in either mode, so while the box holds one it wraps anywhere, which is linear.
//
// Qt also drops what it worked out about a paragraph after every layout and paint, so that each
// repaint of a long line, a cleaned text of megabytes, starts again from its first character.
// The box has Qt keep it for long lines from their second paint on: a page then repaints in the
// time its own lines take, for about 3 bytes per character. An edit inside such a line has Qt
// lay it out whole again; that result, about 30 bytes per character, is kept until the next text.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(std::string_view text);
    void Clear() { clear(); }

    static constexpr int kBorderWidth = 2;

    // A run this long without a break opportunity is wider than any line of the box.
    static constexpr qsizetype kLongRun = 256;

    // The wrap mode the box takes for a text: anywhere once it holds a longer run.
    static QTextOption::WrapMode WrapModeFor(const QString& text);

    // A line this long costs more to work out afresh at every paint than to keep.
    static constexpr qsizetype kLongLine = 1 << 16;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void KeepLongLineLayouts();
    void DressScrollBarAsTheForms();
    bool keepLongLines_ = false; // after the next paint
};

} // namespace forms
