#include "StaticText.h"

#include "Cp1252.h"

#include <QEvent>

namespace forms {

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    // Room for the overhang of italic letters at either end.
    setContentsMargins(1, 0, 1, 0);
}

void TStaticText::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    setAccessibleName(text());
    FitCaption();
}

void TStaticText::FitCaption() {
    const QSize needed = sizeHint();
    if (needed.width() > width() || needed.height() > height())
        resize(std::max(needed.width(), width()), std::max(needed.height(), height()));
}

void TStaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitCaption();
}

} // namespace forms
