// The picture component: it takes its picture's size, leaves the picture's see-through colour
// undrawn, and paints the picture and the see-through setting it was given last, also when they
// change after its first paint; a see-through copy handed over with the picture is what it draws.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "windows/platform/Components.h"
#include "windows/platform/SeeThrough.h"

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

// A see-through image that takes its picture's size, on a parent.
class FlatImage : public testing::Test {
protected:
    void SetUp() override
    {
        Parent.resize(40, 40);
        Image->SetTransparent(true);
        Image->SetAutoSize(true);
    }

    QWidget Parent;
    TFlatImage* Image = new TFlatImage(&Parent);
};

TEST_F(FlatImage, PaintsThePictureAndSeeThroughSettingGivenLast)
{
    Image->SetPicture(Plain({20, 10}, qRgb(10, 120, 230)));
    EXPECT_EQ(Image->size(), QSize(20, 10));
    QImage shown = Image->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(10, 120, 230));
    EXPECT_NE(shown.pixel(0, 9), Key) << "the see-through colour drew";

    Image->SetPicture(Plain({8, 6}, qRgb(0, 200, 0)));
    EXPECT_EQ(Image->size(), QSize(8, 6));
    shown = Image->grab().toImage();
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 200, 0)) << "the first picture still shows";
    EXPECT_NE(shown.pixel(0, 5), Key) << "the see-through colour drew";

    Image->SetTransparent(false);
    EXPECT_EQ(Image->grab().toImage().pixel(0, 5), Key) << "still see-through";
}

TEST_F(FlatImage, DrawsTheSeeThroughCopyItIsGivenOnlyWithItsPicture)
{
    const QImage picture = Plain({20, 10}, qRgb(10, 120, 230));
    // A copy told apart from the one the image would make itself by one pixel.
    QImage copy = SeeThroughCopy(picture);
    copy.setPixel(5, 5, qRgb(250, 250, 0));
    Image->SetPicture(picture, copy);
    QImage shown = Image->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(250, 250, 0)) << "the copy given did not draw";
    EXPECT_NE(shown.pixel(0, 9), Key) << "the see-through colour drew";

    Image->SetTransparent(false);
    EXPECT_EQ(Image->grab().toImage().pixel(5, 5), qRgb(10, 120, 230)) << "an opaque image drew the copy";

    Image->SetTransparent(true);
    Image->SetPicture(picture);
    shown = Image->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(10, 120, 230)) << "the copy of the earlier setting still drew";
    EXPECT_NE(shown.pixel(0, 9), Key) << "the see-through colour drew";
}

}  // namespace
}  // namespace Mendrova
