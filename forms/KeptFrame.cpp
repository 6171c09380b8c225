#include "KeptFrame.h"

#include "KeptImage.h"
#include "PaintBands.h"

#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

// The picture's border, and a column inside it away from the caption at the left.
constexpr int kBorder = 6;

QImage Drawn(const QStyleOptionGroupBox& option, const QWidget* group, const QRect& part,
             qreal devicePixelRatio) {
    QImage image = ClearImage(part.size(), devicePixelRatio);
    QPainter painter(&image);
    painter.translate(-part.topLeft());
    group->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, group);
    return image;
}

} // namespace

void KeptFrame::Draw(const QStyleOptionGroupBox& option, const QWidget* group, QSize size,
                     qreal devicePixelRatio) {
    pieces_.clear();
    inside_ = QRect();
    size_ = size;
    devicePixelRatio_ = devicePixelRatio;
    const QRect whole(QPoint(0, 0), size);
    const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxFrame, group);
    if (devicePixelRatio != 1.0 || frame.width() < 8 * kBorder || frame.height() < 8 * kBorder) {
        pieces_.push_back({whole, Drawn(option, group, whole, devicePixelRatio)});
        return;
    }
    const int column = frame.right() - 2 * kBorder;
    // Drawn band by band, as every piece below: the style stretches its picture's edges along the
    // whole group.
    std::vector<QImage> probe;
    for (const QRect& band : Bands(QRect(column, 0, 1, size.height())))
        probe.push_back(Drawn(option, group, band, 1));
    const auto probed = [&probe](int y) { return probe[y / kBandRows].pixel(0, y % kBandRows); };
    const int bottom = frame.bottom() - kBorder;
    const QRgb centre = probed(bottom);
    int top = bottom;
    while (top > frame.top() + kBorder && probed(top - 1) == centre)
        --top;
    // Filled in as a colour at paint, the inside must blend as its pixels would.
    const bool fillable = qPremultiply(qUnpremultiply(centre)) == centre;
    const QRect inside(frame.left() + kBorder, top, frame.width() - 2 * kBorder, bottom - top + 1);
    if (!fillable) {
        pieces_.push_back({whole, Drawn(option, group, whole, 1)});
        return;
    }
    inside_ = inside;
    centre_ = centre;
    const QRect parts[] = {
        QRect(QPoint(0, 0), QPoint(whole.right(), inside.top() - 1)),
        QRect(QPoint(0, inside.top()), QPoint(inside.left() - 1, inside.bottom())),
        QRect(QPoint(inside.right() + 1, inside.top()), QPoint(whole.right(), inside.bottom())),
        QRect(QPoint(0, inside.bottom() + 1), whole.bottomRight()),
    };
    for (const QRect& part : parts) {
        for (const QRect& band : Bands(part))
            pieces_.push_back({band, Drawn(option, group, band, 1)});
    }
}

void KeptFrame::Paint(QPainter& painter, const QRegion& region) const {
    const QColor inside = QColor::fromRgba(qUnpremultiply(centre_));
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        for (const Piece& piece : pieces_) {
            const QRect part = rect & piece.where;
            if (part.isEmpty())
                continue;
            const qreal ratio = piece.pixels.devicePixelRatio();
            painter.drawImage(part.topLeft(), piece.pixels,
                              QRectF(QPointF(part.topLeft() - piece.where.topLeft()) * ratio,
                                     QSizeF(part.size()) * ratio));
        }
        for (const QRect& band : Bands(rect & inside_))
            painter.fillRect(band, inside);
    }
    painter.setClipping(false);
}

QImage KeptFrame::Whole() const {
    QImage whole = ClearImage(size_, devicePixelRatio_);
    QPainter painter(&whole);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Piece& piece : pieces_)
        painter.drawImage(piece.where.topLeft(), piece.pixels);
    painter.end();
    for (int y = inside_.top(); y <= inside_.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(whole.scanLine(y));
        std::fill(line + inside_.left(), line + inside_.right() + 1, centre_);
    }
    return whole;
}

} // namespace forms
