#pragma once

#include <QPushButton>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// A push button. "&" in the caption marks the access letter (Alt+letter).
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // The access letter in upper case, or 0 where the caption has none.
    QChar AccessLetter() const;

    std::function<void()> OnClick;

protected:
    virtual void Click();
};

// The standard kinds of bitmap buttons; each brings a glyph, a Retry or Close button without
// a caption of its own gets the kind's caption, an OK button is a default button (Enter) and a
// Close button closes its window. A default button says so to a screen reader, and is drawn as
// any other: the form, not the button, decides which one Enter clicks.
enum class ButtonKind { Custom, OK, Abort, Retry, All, Close };

class TBitBtn : public TButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr) : TButton(parent) {}

    ButtonKind Kind() const { return kind_; }
    void SetKind(ButtonKind kind);
    bool IsDefault() const { return kind_ == ButtonKind::OK; }

protected:
    void Click() override;
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    ButtonKind kind_ = ButtonKind::Custom;
};

} // namespace forms
