#include "Look.h"

#include <QPalette>
#include <QWidget>

namespace forms {

void ApplyLook(QWidget* widget, const Look& look) {
    if (look.family) {
        QFont font(look.family);
        font.setPixelSize(look.pixelSize);
        font.setBold(look.bold);
        font.setItalic(look.italic);
        widget->setFont(font);
    }
    QPalette palette = widget->palette();
    if (look.color != clDefault) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, QColor(look.color));
    }
    if (look.background != clDefault) {
        palette.setColor(QPalette::Base, QColor(look.background));
        palette.setColor(QPalette::Window, QColor(look.background));
    }
    widget->setPalette(palette);
}

} // namespace forms
