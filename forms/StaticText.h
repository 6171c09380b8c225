#pragma once

#include <QLabel>

#include <string_view>

namespace forms {

// A static text: a caption that takes no focus. It sizes itself to its caption, keeping at
// least the size it was given, so a wider face than the one it was laid out for cuts nothing.
class TStaticText : public QLabel {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

    void SetCaption(std::string_view caption);
    void FitCaption();

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace forms
