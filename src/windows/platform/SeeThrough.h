#pragma once
// The see-through rule of the picture components: a picture's bottom-left pixel's colour does not
// draw, wherever it appears in the picture.

#include <QImage>

namespace Mendrova {

// A 32-bit copy of the picture in which every pixel of its bottom-left pixel's colour is clear.
QImage SeeThroughCopy(const QImage& picture);

}  // namespace Mendrova
