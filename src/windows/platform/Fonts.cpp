#include "windows/platform/Fonts.h"

#include <QStringList>

namespace Mendrova {

void InstallFontSubstitutes()
{
    // Each stand-in draws the design's full-width and circled characters (U+2460..U+2468,
    // U+FF11, U+FF1F) with real glyphs; the Latin stand-ins fall back to a Japanese font for them.
    struct TSubstitute {
        const char* Design;
        const char* Free;
        const char* Fallback;
    };
    static constexpr TSubstitute substitutes[] = {
        {"MS UI Gothic", "IPAPGothic", "IPAGothic"},
        {"DotumChe", "NanumGothicCoding", "IPAGothic"},
        {"Courier New", "Liberation Mono", "IPAGothic"},
        {"MS Sans Serif", "Liberation Sans", "IPAPGothic"},
    };
    for (const auto& s : substitutes)
        QFont::insertSubstitutions(QString::fromLatin1(s.Design),
                                   QStringList() << QString::fromLatin1(s.Free) << QString::fromLatin1(s.Fallback));
}

QFont DesignFont(const char* family, int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace Mendrova
