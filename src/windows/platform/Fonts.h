#pragma once
// The Windows fonts of the window designs, and the free fonts that stand in for them.

#include <QFont>

namespace Mendrova {

// A font of the design, drawn by its free stand-in, e.g. DesignFont("DotumChe", 14, true); sizes are
// character heights in pixels.
QFont DesignFont(const char* family, int pixelSize, bool bold = false);

// The same font for the program's own fixed texts (numbers, captions, headings), every character
// of which the stand-in draws itself: it looks in no other font, which spares the search of the
// fonts that would stand by for missing characters.
QFont FixedTextFont(const char* family, int pixelSize, bool bold = false);

}  // namespace Mendrova
