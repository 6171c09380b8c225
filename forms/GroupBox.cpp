#include "GroupBox.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

namespace forms {

bool TGroupBox::FrameIsCurrent(const QStyleOptionGroupBox& option) const {
    const QStyleOptionGroupBox& was = framed_;
    return !frame_.IsNull() && frame_.DevicePixelRatio() == devicePixelRatio() &&
           option.rect == was.rect && option.state == was.state &&
           option.direction == was.direction && option.palette == was.palette &&
           option.text == was.text && option.textAlignment == was.textAlignment &&
           option.features == was.features && option.lineWidth == was.lineWidth &&
           option.midLineWidth == was.midLineWidth &&
           option.fontMetrics.height() == was.fontMetrics.height();
}

void TGroupBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        frame_ = KeptFrame();
    QGroupBox::changeEvent(event);
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QStyle::SubControls parts = option.subControls;
    option.subControls = parts & QStyle::SC_GroupBoxFrame;
    // The frame of a group without a check box does not show the mouse.
    if (!isCheckable())
        option.state &= ~QStyle::State_MouseOver;
    if (!FrameIsCurrent(option)) {
        frame_.Draw(option, this, size(), devicePixelRatio());
        framed_ = option;
        ++framePaints_;
    }

    QPainter painter(this);
    frame_.Paint(painter, event->region());
    initStyleOption(&option);
    option.subControls = parts & ~QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

} // namespace forms
