#include "Look.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <string_view>
#include <utility>

namespace forms {

QString InstalledFace(const char* family) {
    // Metric twins of the Windows faces, so that texts keep the widths they were laid out for.
    static constexpr std::pair<std::string_view, const char*> kTwins[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    const QString face = QString::fromLatin1(family);
    // Asking Qt for a missing face costs a search through fontconfig's fallbacks for each
    // style of it; so the twin is asked for at once.
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(face, Qt::CaseInsensitive))
        return face;
    for (const auto& [windows, twin] : kTwins) {
        if (windows == family)
            return QString::fromLatin1(twin);
    }
    return face;
}

void ApplyLook(QWidget* widget, const Look& look) {
    if (look.family) {
        QFont font(InstalledFace(look.family));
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
