#pragma once

#include "Cp1252.h"
#include "KeptFrame.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include <string_view>

namespace forms {

// A framed group with a caption at its top edge. The frame is drawn once and kept for later
// repaints: the style draws it as a scaled, translucent picture over the whole group, and the
// group repaints beneath every control in it that changes.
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
    QImage KeptFrameImage() const { return frame_.Whole(); }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FrameIsCurrent(const QStyleOptionGroupBox& option) const;

    KeptFrame frame_;
    QStyleOptionGroupBox framed_; // what frame_ shows
    int framePaints_ = 0;
};

} // namespace forms
