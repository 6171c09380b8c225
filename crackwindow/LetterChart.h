#pragma once

#include "LetterCounts.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

// A row of the chart: a letter of the text, its count and share, and beside it German's letter
// of the same rank with its share, or the share of the same letter in the plain text's rows.
struct ChartRow {
    int letter = 0;
    std::uint64_t count = 0;
    double share = 0;
    int germanLetter = 0;
    double germanShare = 0;
};

// The letters of the cipher text as bars in order of frequency, each beside the mark of German's
// share at the same rank, with the index of coincidence against German's and random letters';
// once a key stands, the plain text's letters too, each beside German's share of the same
// letter. A screen reader reads it as a table (LetterChartAccessible).
class LetterChart : public QWidget {
    Q_OBJECT
public:
    explicit LetterChart(QWidget* parent = nullptr);

    void SetCipherCounts(const LetterCounts& counts);
    // German's letter counts, from the letter model; none where it cannot be read.
    void SetGermanCounts(const std::optional<LetterCounts>& counts);
    // The plain text's letter counts, or none while no key stands.
    void SetPlainCounts(const std::optional<LetterCounts>& counts);

    // The cipher text's rows, most frequent first; of a letter German's share at its rank.
    std::array<ChartRow, 26> CipherRows() const;
    // The plain text's rows in German's order of frequency, each with German's share of it.
    std::array<ChartRow, 26> PlainRows() const;
    bool HasGerman() const { return german_.has_value(); }
    bool HasPlain() const { return plain_.has_value(); }
    // The index of coincidence as the chart says it.
    QString CoincidenceText() const;

    // Draws the chart into area, as the widget shows it.
    void Render(QPainter& painter, const QRectF& area) const;
    // Saves the chart as an SVG file where the name ends in .svg, else as PNG; false on failure.
    bool SaveTo(const QString& path) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RenderBars(QPainter& painter, const QRectF& area, const QString& title,
                    const std::array<ChartRow, 26>& rows) const;

    LetterCounts cipher_{};
    std::optional<LetterCounts> german_;
    std::optional<LetterCounts> plain_;
};

// The letters by falling count, ties in alphabetical order.
std::array<int, 26> ByFrequency(const LetterCounts& counts);
