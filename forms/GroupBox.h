#pragma once

#include "Cp1252.h"

#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>

#include <string_view>

namespace forms {

// A framed group with a caption at its top edge. The frame is painted once into an image
// that later repaints copy: the style draws it as a scaled, translucent picture over the whole
// group, and the group repaints beneath every control in it that changes.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    void SetCaption(std::string_view caption) {
        setTitle(ToQString(caption));
        setAccessibleName(title());
    }

    // Paints so far that painted the frame rather than copy it, for tests.
    int FramePaints() const { return framePaints_; }
    // The frame as kept, for tests.
    const QImage& KeptFrame() const { return frame_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FrameIsCurrent(const QStyleOptionGroupBox& option) const;

    QImage frame_;
    QStyleOptionGroupBox framed_; // what frame_ shows
    int framePaints_ = 0;
};

} // namespace forms
