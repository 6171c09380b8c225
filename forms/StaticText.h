#pragma once

#include <QLabel>

#include <string_view>

namespace forms {

// A static text: a caption that takes no focus. It keeps the size it was given, which is what
// its caption takes in the face it was laid out for; where the installed face is wider, the
// caption is drawn that much narrower, so that it shows whole without moving anything.
class TStaticText : public QLabel {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

    void SetCaption(std::string_view caption);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitCaption();

    // The caption's width as last measured, and what it was measured for: the size and the
    // face's own changes, each of which comes here again, need no new measurement.
    QString measuredText_;
    QFont measuredFace_;
    double measuredWidth_ = 0;
};

} // namespace forms
