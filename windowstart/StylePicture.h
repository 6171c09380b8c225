#pragma once

// Puts the style's group-box frame picture into Qt's pixmap cache under the key Qt's own
// loading looks it up by, read by the PNG reader alone. Loaded by the style itself, it makes Qt
// ask every installed image-format plugin whether it reads PNG, which loads each of them and
// the libraries they need, at the window's first paint. Where the key no longer matches, as on
// another Qt, the style loads the picture itself as before: the same picture, only slower.
void PreloadGroupBoxPicture();
