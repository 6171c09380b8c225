/*
 * Push buttons whose Qt click signal leads to the OnClick handler, run through Guarded. The
 * constructor connects the signal to the virtual Click, which TBitBtn overrides to close the
 * window instead for the Close kind.
 */
#include "Button.h"

#include "Application.h"
#include "ButtonGlyph.h"
#include "Cp1252.h"
#include "Windows1252Literal.h"

#include <QStyleOptionButton>

namespace forms {

using namespace literals;

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const {
    return FromQString(text());
}

void TButton::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    // A screen reader gets the caption without its markers: "&Wiederholen" is named "Wiederholen".
    setAccessibleName(QString(text()).remove(QLatin1Char('&')));
}

QChar TButton::AccessLetter() const {
    const QString caption = text();
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                return caption[i + 1].toUpper();
            // A doubled ampersand stands for a literal one and is skipped as a pair, so "A&&&B"
            // gives B.
            ++i;
        }
    }
    return QChar();
}

void TButton::Click() {
    Guarded(OnClick);
}

void TBitBtn::SetKind(ButtonKind kind) {
    kind_ = kind;
    // Only an empty caption is filled in, so a caption of the button's own has to be set before
    // the kind.
    if (text().isEmpty() && kind == ButtonKind::Retry)
        SetCaption("&Wiederholen");
    if (text().isEmpty() && kind == ButtonKind::Close)
        SetCaption("S&chließen"_t);
    setIcon(ButtonGlyph(kind));
    setDefault(IsDefault());
}

void TBitBtn::initStyleOption(QStyleOptionButton* option) const {
    TButton::initStyleOption(option);
    option->features &= ~QStyleOptionButton::DefaultButton;
}

void TBitBtn::Click() {
    if (kind_ == ButtonKind::Close)
        window()->close();
    else
        TButton::Click();
}

} // namespace forms
