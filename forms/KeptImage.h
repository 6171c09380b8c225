#pragma once

class QImage;
class QPainter;
class QRegion;

namespace forms {

// Draws a control's kept image over the region being repainted, one rectangle at a time, so
// that each is a plain copy rather than a blend clipped span by span.
void DrawKeptImage(QPainter& painter, const QImage& image, const QRegion& region);

} // namespace forms
