#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QString>

#include <string>
#include <vector>

class QWidget;

// A text a window shows: where, in which face and colour, aligned how. Written by a window that
// is shown, read by a program that draws the same texts and nothing else.
struct ShownCaption {
    QRect bounds;  // in the window's coordinates
    int flags = 0; // Qt::AlignmentFlag and Qt::TextFlag
    QRgb color = 0;
    QFont font;
    QString text;
};

// Every text the window's visible controls show, each with the face its control draws it in.
std::vector<ShownCaption> ShownCaptions(const QWidget& window);

// One caption a line; false where the file cannot be written or read whole.
bool WriteShownCaptions(const std::vector<ShownCaption>& captions, const std::string& path);
bool ReadShownCaptions(const std::string& path, std::vector<ShownCaption>& captions);
