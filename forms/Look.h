#pragma once

#include <QRgb>
#include <QString>

class QWidget;

namespace forms {

// The classic 16-colour palette's names, as the window description uses them.
inline constexpr QRgb clBlack = 0xFF000000, clMaroon = 0xFF800000, clNavy = 0xFF000080,
                      clRed = 0xFFFF0000, clYellow = 0xFFFFFF00, clWhite = 0xFFFFFFFF;
inline constexpr QRgb clDefault = 0; // keep what the parent or the platform gives

// A control's font and colours; an unset field keeps the parent's.
struct Look {
    const char* family = nullptr;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    QRgb color = clDefault;
    QRgb background = clDefault;
};

// The face that draws a family: the family itself where it is installed, else its stand-in.
QString InstalledFace(const char* family);

void ApplyLook(QWidget* widget, const Look& look);

} // namespace forms
