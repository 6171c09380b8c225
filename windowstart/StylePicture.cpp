#include "StylePicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <cstddef>

namespace {

const char* const kGroupBoxPicture =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// A number as QPixmap::load writes it into a key: each byte in memory order, low digit first.
template <class Number> QString KeyDigits(Number number) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* byte = reinterpret_cast<const unsigned char*>(&number);
    QString digits;
    for (std::size_t i = 0; i < sizeof number; ++i, ++byte) {
        digits += QLatin1Char(kDigits[*byte & 0xf]);
        digits += QLatin1Char(kDigits[*byte >> 4]);
    }
    return digits;
}

} // namespace

void PreloadGroupBoxPicture() {
    const QString path = QString::fromLatin1(kGroupBoxPicture);
    const QFileInfo file(path);
    constexpr unsigned kPixmapType = 0; // a pixmap rather than a bitmap
    const QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
                        KeyDigits(unsigned(file.lastModified().toSecsSinceEpoch())) +
                        KeyDigits(quint64(file.size())) + KeyDigits(kPixmapType);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (!picture.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
}
