#pragma once

#include <QGroupBox>

#include <optional>

// A group box with its caption that measures the caption once. A splitter asks its groups for
// their least size many times while it is built and laid out, and a plain group box shapes its
// caption's text again for every answer; this one answers again only when what the size rests
// on, the least size of what it holds, its font or its style, has changed. Its caption stays
// as it was made. It draws its tall frame on the window's thread alone.
class TitledGroup : public QGroupBox {
    Q_OBJECT
public:
    TitledGroup(const QString& caption, QWidget* inside);

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    // As a group box paints itself, with its frame drawn band by band (PaintBands.h).
    void paintEvent(QPaintEvent* event) override;

private:
    struct Measured {
        QSize inside;
        QSize whole;
    };
    mutable std::optional<Measured> measured_;
};
