#pragma once
// The Windows fonts of the window designs, and the free fonts that stand in for them.

#include <QFont>

namespace Mendrova {

// Registers the stand-ins under the design's names; called once after the application exists.
void InstallFontSubstitutes();

// A font of the design, e.g. DesignFont("DotumChe", 14, true); sizes are character heights in pixels.
QFont DesignFont(const char* family, int pixelSize, bool bold = false);

}  // namespace Mendrova
