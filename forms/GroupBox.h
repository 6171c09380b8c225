#pragma once

#include "Cp1252.h"

#include <QGroupBox>

#include <string_view>

namespace forms {

// A framed group with a caption at its top edge.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    void SetCaption(std::string_view caption) {
        setTitle(ToQString(caption));
        setAccessibleName(title());
    }
};

} // namespace forms
