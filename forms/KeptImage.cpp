#include "KeptImage.h"

#include <QPainter>
#include <QRegion>

namespace forms {

QImage ClearImage(QSize size, qreal devicePixelRatio) {
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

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
