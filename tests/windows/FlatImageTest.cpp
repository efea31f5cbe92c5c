// The picture component: a picture given to be drawn later is drawn once, when the control first
// paints it or hands it on, and the control has its size before that.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

struct TCountedPicture {
    QImage Image;
    int Draws = 0;
    std::function<const QImage&()> Draw()
    {
        return [this]() -> const QImage& {
            ++Draws;
            if (Image.isNull()) {
                Image = QImage(20, 10, QImage::Format_RGB32);
                Image.fill(qRgb(10, 120, 230));
                Image.setPixel(0, 9, qRgb(255, 0, 0));  // the see-through colour
            }
            return Image;
        };
    }
};

TEST(FlatImage, APictureToBeDrawnWaitsForItsFirstUseAndIsDrawnOnce)
{
    struct Case {
        const char* Name;
        bool Paint;  // first use: painting rather than handing the picture on
    };
    for (const Case& c : {Case{"paint", true}, Case{"hand on", false}}) {
        QWidget parent;
        parent.resize(40, 40);
        auto* image = new TFlatImage(&parent);
        image->SetTransparent(true);
        image->SetAutoSize(true);
        TCountedPicture picture;
        image->SetPicture(QSize(20, 10), picture.Draw());
        EXPECT_EQ(image->size(), QSize(20, 10)) << c.Name;
        EXPECT_EQ(picture.Draws, 0) << c.Name;

        const QImage grabbed = c.Paint ? image->grab().toImage() : QImage();
        const qint64 handedOn = image->Picture().cacheKey();
        EXPECT_EQ(handedOn, picture.Image.cacheKey()) << c.Name;
        const QImage again = image->grab().toImage();
        EXPECT_EQ(picture.Draws, 1) << c.Name;
        EXPECT_EQ(again.pixel(5, 5), qRgb(10, 120, 230)) << c.Name;
        EXPECT_NE(again.pixel(0, 9), qRgb(255, 0, 0)) << c.Name << ": the see-through colour drew";
        if (c.Paint) {
            EXPECT_EQ(grabbed, again) << c.Name;
        }
    }
}

TEST(FlatImage, APictureGivenLaterReplacesOneNotYetDrawn)
{
    TFlatImage image(nullptr);
    image.SetAutoSize(true);
    TCountedPicture pending;
    image.SetPicture(QSize(20, 10), pending.Draw());
    QImage now(8, 6, QImage::Format_RGB32);
    now.fill(Qt::green);
    image.SetPicture(now);
    EXPECT_EQ(image.size(), QSize(8, 6));
    EXPECT_EQ(image.Picture().cacheKey(), now.cacheKey());
    image.grab();
    EXPECT_EQ(pending.Draws, 0);
}

}  // namespace
}  // namespace Mendrova
