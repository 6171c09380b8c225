#include "GroupBox.h"

#include "KeptImage.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>

namespace forms {

bool TGroupBox::FrameIsCurrent(const QStyleOptionGroupBox& option) const {
    const QStyleOptionGroupBox& was = framed_;
    return !frame_.isNull() && frame_.devicePixelRatio() == devicePixelRatio() &&
           option.rect == was.rect && option.state == was.state &&
           option.direction == was.direction && option.palette == was.palette &&
           option.text == was.text && option.textAlignment == was.textAlignment &&
           option.features == was.features && option.lineWidth == was.lineWidth &&
           option.midLineWidth == was.midLineWidth &&
           option.fontMetrics.height() == was.fontMetrics.height();
}

void TGroupBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        frame_ = QImage();
    QGroupBox::changeEvent(event);
}

namespace {

// Draws the style's frame into image, an empty one of the group's size. The style stretches a
// small translucent picture over the whole group, whose centre is one colour: that colour is
// read from one column of it, drawn on its own, and filled in, and the style draws only the
// rest. Most of the work of the first paint of a group is saved.
void DrawFrame(QImage& image, const QStyleOptionGroupBox& option, const QWidget* widget) {
    const QStyle* style = widget->style();
    const QRect frame =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, widget);
    // The picture's border, and a column inside it away from the caption at the left.
    constexpr int kBorder = 6;
    const int column = frame.right() - 2 * kBorder;
    QPainter painter(&image);
    if (image.devicePixelRatio() != 1.0 || frame.width() < 8 * kBorder ||
        frame.height() < 8 * kBorder) {
        style->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, widget);
        return;
    }
    QImage probe(1, image.height(), image.format());
    probe.fill(Qt::transparent);
    {
        QPainter probePainter(&probe);
        probePainter.translate(-column, 0);
        style->drawComplexControl(QStyle::CC_GroupBox, &option, &probePainter, widget);
    }
    const int bottom = frame.bottom() - kBorder;
    const QRgb centre = probe.pixel(0, bottom);
    int top = bottom;
    while (top > frame.top() + kBorder && probe.pixel(0, top - 1) == centre)
        --top;
    const QRect filled(frame.left() + kBorder, top, frame.width() - 2 * kBorder, bottom - top + 1);
    painter.setClipRegion(QRegion(image.rect()) - filled);
    style->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, widget);
    painter.end();
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + filled.left(), line + filled.right() + 1, centre);
    }
}

} // namespace

void TGroupBox::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QStyle::SubControls parts = option.subControls;
    option.subControls = parts & QStyle::SC_GroupBoxFrame;
    // The frame of a group without a check box does not show the mouse.
    if (!isCheckable())
        option.state &= ~QStyle::State_MouseOver;
    if (!FrameIsCurrent(option)) {
        frame_ = ClearImage(size(), devicePixelRatio());
        DrawFrame(frame_, option, this);
        framed_ = option;
        ++framePaints_;
    }

    QPainter painter(this);
    DrawKeptImage(painter, frame_, event->region());
    initStyleOption(&option);
    option.subControls = parts & ~QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

} // namespace forms
