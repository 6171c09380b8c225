#include "LetterChart.h"

#include "TextStatistics.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <numeric>

namespace {

double Share(const LetterCounts& counts, int x) {
    const std::uint64_t all = std::accumulate(counts.begin(), counts.end(), std::uint64_t(0));
    return all ? double(counts[std::size_t(x)]) / double(all) : 0.0;
}

QChar LetterChar(int x) {
    return QChar(u'A' + x);
}

} // namespace

std::array<int, 26> ByFrequency(const LetterCounts& counts) {
    std::array<int, 26> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return counts[std::size_t(x)] > counts[std::size_t(y)]; });
    return order;
}

LetterChart::LetterChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("letterChart"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Its paint fills all of it: what lies beneath, the frame of its group, need not be painted
    // first. Qt hands the fill of a large frame to other threads and waits for them.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LetterChart::SetCipherCounts(const LetterCounts& counts) {
    cipher_ = counts;
    update();
    emit Changed();
}

void LetterChart::SetGermanCounts(const std::optional<LetterCounts>& counts) {
    german_ = counts;
    update();
    emit Changed();
}

void LetterChart::SetPlainCounts(const std::optional<LetterCounts>& counts) {
    plain_ = counts;
    update();
    emit Changed();
}

std::array<ChartRow, 26> LetterChart::CipherRows() const {
    const std::array<int, 26> order = ByFrequency(cipher_);
    const std::array<int, 26> germanOrder = ByFrequency(german_.value_or(LetterCounts{}));
    std::array<ChartRow, 26> rows;
    for (std::size_t rank = 0; rank < 26; ++rank) {
        const int x = order[rank];
        rows[rank] = {x, cipher_[std::size_t(x)], Share(cipher_, x), germanOrder[rank],
                      german_ ? Share(*german_, germanOrder[rank]) : 0.0};
    }
    return rows;
}

std::array<ChartRow, 26> LetterChart::PlainRows() const {
    const LetterCounts plain = plain_.value_or(LetterCounts{});
    const std::array<int, 26> germanOrder = ByFrequency(german_.value_or(LetterCounts{}));
    std::array<ChartRow, 26> rows;
    for (std::size_t rank = 0; rank < 26; ++rank) {
        const int x = german_ ? germanOrder[rank] : ByFrequency(plain)[rank];
        rows[rank] = {x, plain[std::size_t(x)], Share(plain, x), x,
                      german_ ? Share(*german_, x) : 0.0};
    }
    return rows;
}

QString LetterChart::CoincidenceText() const {
    const QLocale locale;
    const QString text = locale.toString(IndexOfCoincidence(cipher_), 'f', 3);
    const QString random = locale.toString(kRandomCoincidence, 'f', 3);
    if (!german_)
        return tr("Index of coincidence %1 (random letters %2)").arg(text, random);
    return tr("Index of coincidence %1 (German %2, random letters %3)")
        .arg(text, locale.toString(ExpectedCoincidence(*german_), 'f', 3), random);
}

void LetterChart::RenderBars(QPainter& painter, const QRectF& area, const QString& title,
                             const std::array<ChartRow, 26>& rows) const {
    const QFontMetricsF metrics(painter.font());
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor bar = palette().color(QPalette::Highlight);
    painter.setPen(ink);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    const qreal top = area.top() + metrics.height() * 1.2;
    const qreal bottom = area.bottom() - metrics.height() * (german_ ? 2.1 : 1.1);
    const qreal slot = area.width() / 26;
    double most = 0.01;
    for (const ChartRow& row : rows)
        most = std::max({most, row.share, row.germanShare});
    const auto heightOf = [&](double share) { return (bottom - top) * share / most; };
    for (std::size_t rank = 0; rank < 26; ++rank) {
        const ChartRow& row = rows[rank];
        const qreal left = area.left() + slot * qreal(rank);
        const qreal h = heightOf(row.share);
        painter.fillRect(QRectF(left + slot * 0.15, bottom - h, slot * 0.7, h), bar);
        painter.setPen(ink);
        painter.drawText(QRectF(left, bottom, slot, metrics.height()), Qt::AlignCenter,
                         QString(LetterChar(row.letter)));
        if (german_) {
            // German's share as a bar's top line across the slot, its letter below in grey.
            const qreal y = bottom - heightOf(row.germanShare);
            painter.setPen(QPen(ink, std::max(1.5, slot / 12)));
            painter.drawLine(QPointF(left + slot * 0.05, y), QPointF(left + slot * 0.95, y));
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(QRectF(left, bottom + metrics.height(), slot, metrics.height()),
                             Qt::AlignCenter, QString(LetterChar(row.germanLetter)));
        }
    }
}

void LetterChart::Render(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(area, palette().color(QPalette::Base));
    const QFontMetricsF metrics(font());
    const qreal margin = metrics.height() / 2;
    QRectF inner = area.adjusted(margin, margin, -margin, -margin);
    const qreal legend = metrics.height() * 1.5;
    const qreal charts = inner.height() - legend;
    const qreal each = plain_ ? charts / 2 : charts;
    RenderBars(painter, QRectF(inner.left(), inner.top(), inner.width(), each),
               german_ ? tr("Cipher text, beside German's letters of the same rank")
                       : tr("Cipher text"),
               CipherRows());
    if (plain_)
        RenderBars(painter, QRectF(inner.left(), inner.top() + each, inner.width(), each),
                   german_ ? tr("Plain text, beside German's share of each letter")
                           : tr("Plain text"),
                   PlainRows());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(inner.left(), inner.bottom() - legend, inner.width(), legend),
                     Qt::AlignLeft | Qt::AlignVCenter, CoincidenceText());
    painter.restore();
}

bool LetterChart::SaveTo(const QString& path) const {
    const QSize size = this->size().expandedTo(sizeHint());
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(tr("Letters"));
        svg.setDescription(CoincidenceText());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        Render(painter, QRectF(QPointF(0, 0), size));
        return painter.end();
    }
    QImage image(size * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image.save(path, "PNG");
}

QSize LetterChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 28, line * 16};
}

QSize LetterChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 16, line * 10};
}

void LetterChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
