#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class QPainter;
class QRegion;
class QStyleOptionGroupBox;
class QWidget;

namespace forms {

// A group's frame as the style draws it, kept for the group's repaints. The style stretches a
// small translucent picture over the whole group, whose inside comes out one colour: that colour
// is read from one column of the frame drawn on its own, and the inside is filled with it at
// every paint; only the edges around it are kept as the style drew them. A group as large as the
// window's needs no image of its whole area, which the first paint would have to clear and the
// system to provide page by page.
class KeptFrame {
public:
    // Draws the style's frame of a group of this size in device pixels of that ratio.
    void Draw(const QStyleOptionGroupBox& option, const QWidget* group, QSize size,
              qreal devicePixelRatio);
    // Paints the kept frame over the region being repainted, one rectangle at a time.
    void Paint(QPainter& painter, const QRegion& region) const;

    bool IsNull() const { return size_.isEmpty(); }
    qreal DevicePixelRatio() const { return devicePixelRatio_; }
    // The whole frame in one image, as the style would draw it into an empty one; for tests.
    QImage Whole() const;

private:
    struct Piece {
        QRect where; // in the group
        QImage pixels;
    };
    std::vector<Piece> pieces_;
    QRect inside_;    // filled with centre_, empty where all of the frame is in pieces
    QRgb centre_ = 0; // premultiplied
    QSize size_;
    qreal devicePixelRatio_ = 1;
};

} // namespace forms
