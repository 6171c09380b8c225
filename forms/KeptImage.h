#pragma once

#include <QImage>

class QPainter;
class QRegion;

namespace forms {

// A clear image for a control of that size, in the device pixels of its screen.
QImage ClearImage(QSize size, qreal devicePixelRatio);

// Draws a control's kept image over the region being repainted, one rectangle at a time, so
// that each is a plain copy rather than a blend clipped span by span.
void DrawKeptImage(QPainter& painter, const QImage& image, const QRegion& region);

} // namespace forms
