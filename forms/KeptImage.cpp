#include "KeptImage.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace forms {

void DrawKeptImage(QPainter& painter, const QImage& image, const QRegion& region) {
    const qreal ratio = image.devicePixelRatio();
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        painter.drawImage(rect.topLeft(), image,
                          QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
    painter.setClipping(false);
}

} // namespace forms
