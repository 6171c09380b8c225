#include "GroupBoxBands.h"

#include "PaintBands.h"

#include <QRegion>
#include <QStylePainter>

void DrawGroupBoxInBands(QStylePainter& painter, QStyleOptionGroupBox option,
                         const QRegion& region) {
    const QStyle::SubControls parts = option.subControls;
    option.subControls = parts & QStyle::SC_GroupBoxFrame;
    for (const QRect& rect : region)
        for (const QRect& band : Bands(rect)) {
            painter.setClipRect(band);
            painter.drawComplexControl(QStyle::CC_GroupBox, option);
        }
    painter.setClipping(false);
    option.subControls = parts & ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
