#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace forms {

// A multi-line text box with a vertical scroll bar; lines wrap at the box's width.
// Its text reads back with the lines joined by CR LF.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(std::string_view text);
    void Clear() { clear(); }

    static constexpr int kBorderWidth = 2;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace forms
