#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace forms {

// A multi-line text box with a vertical scroll bar; lines wrap at the box's width.
// Its text reads back with the lines joined by CR LF.
//
// Qt's word wrap looks for the end of an unbroken run afresh on every line, so a long text
// without spaces, such as a cleaned text, takes quadratic time to lay out. Such a run breaks
// anywhere in either mode, so while the box holds one it wraps anywhere, which is linear.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void WrapFor(const QString& text);
};

} // namespace forms
