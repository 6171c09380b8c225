#pragma once

#include <QRect>

#include <vector>

// A rectangle cut across into bands of at most kBandRows rows, top to bottom. Qt's raster engine
// hands a blend of 96 rows or more (strictly, spans) to its thread pool in pieces and waits for
// them all: the first time it starts the threads, and every time it wakes them, which costs far
// more than the pixels of a control's frame or scroll bar, and more still on a busy machine. A
// band is blended on the painting thread alone, with the same pixels.
constexpr int kBandRows = 95;
std::vector<QRect> Bands(const QRect& rect);
