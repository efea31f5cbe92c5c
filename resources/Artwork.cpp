/*
 * Supplies the images and cursors of the user interface, each image a plain rectangle filled with
 * one colour. Picture looks up a cell picture in a map that fills on demand and takes the
 * dimensions from PictureSize, while the window's fixed pieces each keep their own static image,
 * made on the first call. Images are handed out by reference and live until the program ends;
 * cursors are returned by value.
 */
#include "Artwork.h"

#include <map>

#include <QBitmap>
#include <QPainter>

namespace Mendrova::Artwork {

namespace {

QImage Filled(int width, int height, QColor color)
{
    // A new QImage has undefined pixels, so the fill must cover it before use. RGB32 stores no
    // transparency.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

}  // namespace

const QImage& Picture(TPicture picture)
{
    static std::map<TPicture, QImage> cache;
    // A first request inserts a null image, which marks the picture as not yet made. Map nodes
    // don't move, so references returned earlier survive later insertions.
    auto& image = cache[picture];
    if (image.isNull()) {
        const TSize size = PictureSize(picture);
        // A QImage with a zero side is null. Raising 0 x 0, the size of TPicture::None, to 1 x 1
        // gives a real image that isn't rebuilt on every call.
        image = Filled(std::max(size.Width, 1), std::max(size.Height, 1), IsPaletteIcon(picture) ? Qt::blue : Qt::white);
    }
    return image;
}

const QImage& ProgramIcon() { static const QImage image = Filled(32, 32, QColor(0, 0, 128)); return image; }
QCursor DragCursor() { return QCursor(Qt::ArrowCursor); }
QCursor PaletteCursor() { return QCursor(Qt::ArrowCursor); }
const QImage& AboutPicture() { static const QImage image = Filled(417, 311, QColor(0, 92, 161)); return image; }
const QImage& ValueDialogBackground() { static const QImage image = Filled(298, 298, QColor(230, 230, 230)); return image; }
const QImage& OkFace() { static const QImage image = Filled(103, 30, QColor(204, 204, 204)); return image; }
const QImage& CancelFace() { static const QImage image = Filled(103, 30, QColor(204, 204, 204)); return image; }
const QImage& PlusGlyph() { static const QImage image = Filled(26, 26, Qt::white); return image; }
const QImage& MinusGlyph() { static const QImage image = Filled(32, 20, Qt::white); return image; }
const QImage& TransferCancelGlyph() { static const QImage image = Filled(98, 26, Qt::gray); return image; }
const QImage& InstructionPicture() { static const QImage image = Filled(586, 337, QColor(242, 245, 247)); return image; }
const QImage& WarningBand() { static const QImage image = Filled(489, 83, Qt::white); return image; }
const QImage& GreyBand() { static const QImage image = Filled(473, 58, QColor(212, 208, 200)); return image; }

}  // namespace Mendrova::Artwork
