#pragma once

#include <QIcon>

namespace forms {

enum class ButtonKind;

// The glyph a bitmap button of a kind shows, drawn here rather than taken from the desktop's
// icon theme: the same on every desktop, sharp at every scale, and without searching the theme
// at start-up. A null icon for a custom button.
QIcon ButtonGlyph(ButtonKind kind);

} // namespace forms
