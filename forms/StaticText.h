#pragma once

#include "Cp1252.h"

#include <QLabel>

#include <string_view>

namespace forms {

// A static text: a caption that takes no focus.
class TStaticText : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetCaption(std::string_view caption) {
        setText(ToQString(caption));
        setAccessibleName(text());
    }
};

} // namespace forms
