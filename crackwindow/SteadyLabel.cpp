#include "SteadyLabel.h"

#include <algorithm>

SteadyLabel::SteadyLabel(QWidget* parent) : QLabel(parent) {}

void SteadyLabel::KeepWidthOf(QStringList texts) {
    texts_ = std::move(texts);
    updateGeometry();
}

void SteadyLabel::KeepLines(int lines) {
    lines_ = lines;
    updateGeometry();
}

// Asked of the font at each layout, so that it follows a change of the desktop's font.
QSize SteadyLabel::Kept() const {
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const QString& text : texts_)
        width = std::max(width, metrics.horizontalAdvance(text));
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin();
    return {width + margins.left() + margins.right() + extra,
            lines_ * metrics.lineSpacing() + margins.top() + margins.bottom() + extra};
}

QSize SteadyLabel::sizeHint() const {
    return QLabel::sizeHint().expandedTo(Kept());
}

QSize SteadyLabel::minimumSizeHint() const {
    return QLabel::minimumSizeHint().expandedTo(Kept());
}

int SteadyLabel::heightForWidth(int width) const {
    return std::max(QLabel::heightForWidth(width), Kept().height());
}
