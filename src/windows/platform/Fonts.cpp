#include "windows/platform/Fonts.h"

#include <QStringList>

#include <cstring>

namespace Mendrova {

namespace {

// Each stand-in draws the full-width and circled characters the windows show (U+2460..U+2468,
// U+FF11, U+FF1F) with real glyphs; the Latin stand-ins fall back to a Japanese font for them.
// The font asks for the free families themselves: a design name would first be looked for in vain.
struct TStandIn {
    const char* Design;
    const char* Free;
    const char* Fallback;
};

constexpr TStandIn StandIns[] = {
    {"MS UI Gothic", "IPAPGothic", "IPAGothic"},
    {"DotumChe", "NanumGothicCoding", "IPAGothic"},
    {"Courier New", "Liberation Mono", "IPAGothic"},
    {"MS Sans Serif", "Liberation Sans", "IPAPGothic"},
};

QStringList Families(const char* design)
{
    for (const TStandIn& s : StandIns)
        if (std::strcmp(s.Design, design) == 0)
            return {QString::fromLatin1(s.Free), QString::fromLatin1(s.Fallback)};
    return {QString::fromLatin1(design)};
}

}  // namespace

QFont DesignFont(const char* family, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(Families(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont FixedTextFont(const char* family, int pixelSize, bool bold)
{
    QFont font = DesignFont(family, pixelSize, bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace Mendrova
