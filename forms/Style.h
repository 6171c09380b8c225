#pragma once

class QStyle;

namespace forms {

// The style of every window of the program: Fusion, so that frames, colours and metrics do not
// depend on the desktop. It remembers where the parts of a group box lie: Fusion works them out
// by laying out the group's caption afresh, several times for every paint of every group.
QStyle* MakeStyle();

} // namespace forms
