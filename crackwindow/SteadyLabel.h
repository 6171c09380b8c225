#pragma once

#include <QLabel>
#include <QStringList>

// A label whose size does not follow its text: it keeps room for the widest of some texts and
// for some lines, so that a new text repaints the label alone and moves nothing around it. A
// text larger than that room still gets the room it needs.
class SteadyLabel : public QLabel {
    Q_OBJECT
public:
    explicit SteadyLabel(QWidget* parent = nullptr);

    // The texts whose widest the label keeps room for, in its own font.
    void KeepWidthOf(QStringList texts);
    // How many lines of its font the label keeps room for.
    void KeepLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    QSize Kept() const;

    QStringList texts_;
    int lines_ = 0;
};
