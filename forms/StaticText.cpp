#include "StaticText.h"

#include "Cp1252.h"

#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>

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
    // Measured in the face a caption that fits is drawn in, any stretch: one that asked for
    // "unstretched" would be a font of its own to Qt, set up and shaped apart.
    QFont face = font();
    face.setStretch(QFont::AnyStretch);
    // A pixel to spare for where rounding at the screen's scale puts the last column.
    const double room = contentsRect().width() - 1;
    if (measuredText_ != text() || measuredFace_ != face) {
        measuredWidth_ = QFontMetricsF(face).horizontalAdvance(text());
        measuredText_ = text();
        measuredFace_ = face;
    }
    const double needed = measuredWidth_;
    const int stretch = needed > room ? std::max(1, int(100 * room / needed)) : QFont::AnyStretch;
    if (stretch != font().stretch()) {
        face.setStretch(stretch);
        setFont(face); // comes back here once, and finds the stretch in place
    }
}

void TStaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitCaption();
}

void TStaticText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitCaption();
}

} // namespace forms
