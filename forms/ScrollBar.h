#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace forms {

// A scroll bar that keeps its painted image. A repaint that changes nothing, as when the box
// around it gains or loses the focus or the form scrolls it back into view, copies the image;
// when only the slider has moved or changed length, the bar paints again just what differs:
// all but the part of the slider that stays where it was. The style's bars look the same all
// along the groove and the slider, but draw their outlines pixel by pixel, which on the form's
// long bar took about a millisecond for every scroll. While the mouse is on the bar or holds a
// button, the bar paints as a plain one.
class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Repaints so far that painted the whole bar, for tests.
    int FullPaints() const { return fullPaints_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect SliderRect(const QStyleOptionSlider& option) const;
    bool OnlySliderDiffers(const QStyleOptionSlider& option) const;
    QRect KeptMiddle(const QStyleOptionSlider& option) const;
    void PaintWhole(const QStyleOptionSlider& option);
    void PaintParts(const QStyleOptionSlider& option, const QRegion& part);

    QImage image_;
    QStyleOptionSlider painted_; // what image_ shows
    bool pressed_ = false;       // a mouse button went down on the bar and is still held
    int fullPaints_ = 0;
};

} // namespace forms
