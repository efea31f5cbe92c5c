/*
 * Clears every pixel of the bottom-left one's colour, wherever it lies, in an ARGB copy.
 */
#include "windows/platform/SeeThrough.h"

namespace Mendrova {

QImage SeeThroughCopy(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced opaque on both sides, so only RGB counts: 0x80FF00FF matches key 0xFFFF00FF.
    const QRgb key = shown.pixel(0, shown.height() - 1) | 0xFF000000u;
    const int width = shown.width();
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return shown;
}

}  // namespace Mendrova
