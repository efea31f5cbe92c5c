// The picture component: it takes its picture's size, leaves the picture's see-through colour
// undrawn, and paints the picture and the see-through setting it was given last, also when they
// change after its first paint.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

constexpr QRgb Key = qRgb(255, 0, 0);

// A plain picture with its see-through colour at the bottom left.
QImage Plain(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, size.height() - 1, Key);
    return image;
}

TEST(FlatImage, PaintsThePictureAndSeeThroughSettingGivenLast)
{
    QWidget parent;
    parent.resize(40, 40);
    auto* image = new TFlatImage(&parent);
    image->SetTransparent(true);
    image->SetAutoSize(true);
    image->SetPicture(Plain({20, 10}, qRgb(10, 120, 230)));
    EXPECT_EQ(image->size(), QSize(20, 10));
    QImage shown = image->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(10, 120, 230));
    EXPECT_NE(shown.pixel(0, 9), Key) << "the see-through colour drew";

    image->SetPicture(Plain({8, 6}, qRgb(0, 200, 0)));
    EXPECT_EQ(image->size(), QSize(8, 6));
    shown = image->grab().toImage();
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 200, 0)) << "the first picture still shows";
    EXPECT_NE(shown.pixel(0, 5), Key) << "the see-through colour drew";

    image->SetTransparent(false);
    EXPECT_EQ(image->grab().toImage().pixel(0, 5), Key) << "still see-through";
}

}  // namespace
}  // namespace Mendrova
