#include "Button.h"

#include "Application.h"
#include "Cp1252.h"
#include "Latin1Literal.h"

#include <QHash>
#include <QStyle>

#include <utility>

namespace forms {

using namespace literals;

namespace {

// Buttons of one kind show the same glyph, and the style looks each one up in the desktop's icon
// theme, file by file, before it falls back to its own; so each is looked up once.
QIcon StandardGlyph(const QWidget* button, QStyle::StandardPixmap glyph) {
    static QHash<std::pair<const QStyle*, int>, QIcon> glyphs;
    QStyle* style = button->style();
    const std::pair<const QStyle*, int> key{style, glyph};
    auto found = glyphs.find(key);
    if (found == glyphs.end())
        found = glyphs.insert(key, style->standardIcon(glyph, nullptr, button));
    return *found;
}

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const {
    return FromQString(text());
}

void TButton::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    setAccessibleName(QString(text()).remove(QLatin1Char('&')));
}

QChar TButton::AccessLetter() const {
    const QString caption = text();
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                return caption[i + 1].toUpper();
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
    QStyle::StandardPixmap glyph = QStyle::SP_DialogOkButton;
    switch (kind) {
    case ButtonKind::Custom:
        setIcon(QIcon());
        return;
    case ButtonKind::OK:
        glyph = QStyle::SP_DialogOkButton;
        break;
    case ButtonKind::Abort:
        glyph = QStyle::SP_DialogCancelButton;
        break;
    case ButtonKind::Retry:
        glyph = QStyle::SP_BrowserReload;
        if (text().isEmpty())
            SetCaption("&Wiederholen");
        break;
    case ButtonKind::All:
        glyph = QStyle::SP_DialogYesButton;
        break;
    case ButtonKind::Close:
        glyph = QStyle::SP_DialogCloseButton;
        if (text().isEmpty())
            SetCaption("S&chließen"_t);
        break;
    }
    setIcon(StandardGlyph(this, glyph));
}

void TBitBtn::Click() {
    if (kind_ == ButtonKind::Close)
        window()->close();
    else
        TButton::Click();
}

} // namespace forms
