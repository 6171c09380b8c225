#include "ButtonGlyph.h"

#include "Button.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace forms {

namespace {

const QColor kGreen(0x2e, 0x8b, 0x2e);
const QColor kPaleGreen(0x7c, 0xc0, 0x7c);
const QColor kRed(0xd0, 0x3a, 0x2f);
const QColor kDarkRed(0x8f, 0x1f, 0x17);
const QColor kBlue(0x1f, 0x5f, 0xbf);
const QColor kWood(0xb5, 0x73, 0x3a);
const QColor kDarkWood(0x5a, 0x36, 0x16);

// Every glyph is drawn on a square of 16 units, whatever its size in pixels.
constexpr qreal kUnits = 16;
// Drawn at these sizes, so that scaled screens get a sharp one rather than a stretched one.
constexpr int kSizes[] = {16, 24, 32, 48};

QPen Stroke(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawCheck(QPainter& painter, QPointF offset, const QColor& colour) {
    painter.setPen(Stroke(colour, 2.4));
    painter.drawPolyline(
        QPolygonF{offset + QPointF(0, 4), offset + QPointF(3.5, 7.5), offset + QPointF(10, 0)});
}

void DrawOk(QPainter& painter) {
    DrawCheck(painter, {3, 4.5}, kGreen);
}

void DrawAll(QPainter& painter) {
    DrawCheck(painter, {1, 4.5}, kPaleGreen);
    DrawCheck(painter, {5, 4.5}, kGreen);
}

void DrawAbort(QPainter& painter) {
    painter.setPen(QPen(kDarkRed, 1));
    painter.setBrush(kRed);
    painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    painter.setPen(Stroke(Qt::white, 1.8));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// A circular arrow, clockwise from the top round to the upper left.
void DrawRetry(QPainter& painter) {
    const QPointF centre(8, 8);
    const qreal radius = 5;
    const qreal start = 90, sweep = -290;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start);
    arc.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start,
              sweep);
    painter.setPen(Stroke(kBlue, 2));
    painter.drawPath(arc);

    const qreal end = (start + sweep) * std::numbers::pi / 180;
    const QPointF tip = arc.currentPosition();
    const QPointF ahead(std::sin(end), std::cos(end));
    const QPointF across(std::cos(end), -std::sin(end));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawPolygon(QPolygonF{tip + 2.6 * ahead, tip + 2.6 * across - 0.6 * ahead,
                                  tip - 2.6 * across - 0.6 * ahead});
}

// An open door with an arrow leading out.
void DrawClose(QPainter& painter) {
    painter.setPen(QPen(kDarkWood, 1));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawRect(QRectF(2.5, 1.5, 8, 13));
    painter.setBrush(kWood);
    painter.drawPolygon(QPolygonF{{2.5, 1.5}, {7, 3}, {7, 15.5}, {2.5, 14.5}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkWood);
    painter.drawEllipse(QPointF(5.8, 9), 0.8, 0.8);
    painter.setPen(Stroke(kGreen, 1.8));
    painter.drawLine(QPointF(9, 8), QPointF(12.5, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawPolygon(QPolygonF{{15.5, 8}, {12, 4.8}, {12, 11.2}});
}

using DrawGlyph = void (*)(QPainter&);

DrawGlyph DrawingOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::OK:
        return DrawOk;
    case ButtonKind::Abort:
        return DrawAbort;
    case ButtonKind::Retry:
        return DrawRetry;
    case ButtonKind::All:
        return DrawAll;
    case ButtonKind::Close:
        return DrawClose;
    case ButtonKind::Custom:
        break;
    }
    return nullptr;
}

QIcon DrawnGlyph(DrawGlyph draw, std::span<const int> sizes) {
    QIcon glyph;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kUnits, size / kUnits);
        draw(painter);
        painter.end();
        glyph.addPixmap(pixmap);
    }
    return glyph;
}

// A glyph at its first size alone until another is asked for: the window at its usual scale
// shows only that one, and it is a quarter of the drawing of all of them at start-up. Asked
// for at that very size, an icon of the one pixmap gives what the icon of all of them gives.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(DrawGlyph draw) : draw_(draw) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return For(size).pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        For(rect.size() * painter->device()->devicePixelRatio())
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return For(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return All().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new GlyphEngine(*this); }
    QString key() const override { return QStringLiteral("forms::GlyphEngine"); }

private:
    const QIcon& For(const QSize& size) {
        if (size != QSize(kSizes[0], kSizes[0]))
            return All();
        if (first_.isNull())
            first_ = DrawnGlyph(draw_, std::span(kSizes).first(1));
        return first_;
    }
    const QIcon& All() {
        if (all_.isNull())
            all_ = DrawnGlyph(draw_, kSizes);
        return all_;
    }

    DrawGlyph draw_;
    QIcon first_;
    QIcon all_;
};

} // namespace

QIcon ButtonGlyph(ButtonKind kind) {
    const DrawGlyph draw = DrawingOf(kind);
    if (!draw)
        return QIcon();
    // Buttons of one kind share their glyph.
    static std::array<QIcon, 6> drawn;
    QIcon& glyph = drawn.at(static_cast<std::size_t>(kind));
    if (glyph.isNull())
        glyph = QIcon(new GlyphEngine(draw));
    return glyph;
}

} // namespace forms
