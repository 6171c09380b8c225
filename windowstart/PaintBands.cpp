#include "PaintBands.h"

#include <algorithm>

std::vector<QRect> Bands(const QRect& rect) {
    std::vector<QRect> bands;
    for (int top = rect.top(); top <= rect.bottom(); top += kBandRows)
        bands.emplace_back(QPoint(rect.left(), top),
                           QPoint(rect.right(), std::min(top + kBandRows - 1, rect.bottom())));
    return bands;
}
