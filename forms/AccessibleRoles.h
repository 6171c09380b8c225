#pragma once

namespace forms {

// Tells Qt's accessibility which role and name the window layer's own controls have, where
// Qt's guess for their Qt base class would mislead a screen reader: the status bar is a status
// bar, not a plain container; a panel that holds controls is a panel, one that shows a caption
// a label; the window is a frame. A panel's name is its own even when empty, where Qt would
// lend it the title of the group box it stands in. Installed once, by the first such control.
void InstallAccessibleRoles();

} // namespace forms
