#include "ScrollBar.h"

#include "KeptImage.h"
#include "PaintBands.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

namespace forms {

namespace {

// How far the style's outlines may reach past the slider's own rectangle.
constexpr int kSliderEdge = 2;

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QRect ScrollBar::SliderRect(const QStyleOptionSlider& option) const {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

bool ScrollBar::OnlySliderDiffers(const QStyleOptionSlider& option) const {
    const QStyleOptionSlider& was = painted_;
    return !image_.isNull() && image_.size() == option.rect.size() * devicePixelRatio() &&
           option.rect == was.rect && option.state == was.state &&
           option.direction == was.direction && option.palette == was.palette &&
           option.orientation == was.orientation && option.upsideDown == was.upsideDown;
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    pressed_ = event->buttons() != Qt::NoButton;
}

void ScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        image_ = QImage();
    QScrollBar::changeEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    // The bar shows which part is under the mouse or pressed, which only Qt's own painting knows.
    if (underMouse() || pressed_) {
        image_ = QImage();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    const QRect middle = KeptMiddle(option);
    if (!OnlySliderDiffers(option) || middle.isEmpty())
        PaintWhole(option);
    else if (SliderRect(option) != SliderRect(painted_) ||
             option.sliderValue != painted_.sliderValue)
        PaintParts(option, QRegion(option.rect) - QRegion(middle));
    painted_ = option;

    QPainter painter(this);
    DrawKeptImage(painter, image_, event->region());
}

// The slider's middle, where it was and still is: it shows the same pixels as before.
QRect ScrollBar::KeptMiddle(const QStyleOptionSlider& option) const {
    const QRect kept = SliderRect(painted_) & SliderRect(option);
    return orientation() == Qt::Horizontal ? kept.adjusted(kSliderEdge, 0, -kSliderEdge, 0)
                                           : kept.adjusted(0, kSliderEdge, 0, -kSliderEdge);
}

void ScrollBar::PaintWhole(const QStyleOptionSlider& option) {
    image_ = ClearImage(option.rect.size(), devicePixelRatio());
    PaintParts(option, option.rect);
    ++fullPaints_;
}

// Each part is painted band by band, each band clipped to itself on a clear image of the whole
// bar, and only that band is copied: the style draws some of the bar past the painter's clip, and
// a rectangle's lines come out differently where the device, rather than the clip, cuts them.
void ScrollBar::PaintParts(const QStyleOptionSlider& option, const QRegion& part) {
    QPainter image(&image_);
    image.setCompositionMode(QPainter::CompositionMode_Source);
    QImage scratch = ClearImage(option.rect.size(), devicePixelRatio());
    for (const QRect& area : part) {
        for (const QRect& rect : Bands(area)) {
            scratch.fill(Qt::transparent);
            QPainter painter(&scratch);
            painter.setClipRect(rect);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            painter.end();
            image.drawImage(rect, scratch,
                            QRectF(QPointF(rect.topLeft()) * devicePixelRatio(),
                                   QSizeF(rect.size()) * devicePixelRatio()));
        }
    }
}

} // namespace forms
