#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class QPainter;
class QRegion;

namespace forms {

// A clear image for a control of that size, in the device pixels of its screen.
QImage ClearImage(QSize size, qreal devicePixelRatio);

// Draws a control's kept image over the region being repainted, one rectangle at a time, so
// that each is a plain copy rather than a blend clipped span by span.
void DrawKeptImage(QPainter& painter, const QImage& image, const QRegion& region);

// A rectangle cut across into bands of at most kBandRows rows, top to bottom. Qt's raster engine
// hands a blend of 96 rows or more (strictly, spans) to its thread pool in pieces and waits for
// them all: the first time it starts the threads, and every time it wakes them, which costs far
// more than the pixels of a control's frame or scroll bar, and more still on a busy machine. A
// band is blended on the painting thread alone, with the same pixels.
constexpr int kBandRows = 95;
std::vector<QRect> Bands(const QRect& rect);

} // namespace forms
