#pragma once

#include <QStyleOptionGroupBox>

class QRegion;
class QStylePainter;

// Draws a group box as it draws itself, with its frame band by band (PaintBands.h) within
// region, so that a tall group is blended on the window's thread alone. The painter is a
// QStylePainter, which scales the style's frame picture smoothly.
void DrawGroupBoxInBands(QStylePainter& painter, QStyleOptionGroupBox option,
                         const QRegion& region);
