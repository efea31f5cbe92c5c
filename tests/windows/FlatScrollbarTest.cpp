// The flat scroll bar's parts: a square button at each end, the track between them, and on it the
// thumb, as long as the page is of the whole but at least 12 pixels and never longer than the
// track, where the position puts it. A point belongs to the part it lies in.

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>

#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

class TProbedBar : public TFlatScrollbar {
public:
    TProbedBar(int width, int min, int max, int page, int value) : TFlatScrollbar(nullptr)
    {
        resize(width, 17);
        setRange(min, max);
        setPageStep(page);
        setValue(value);
    }

    QRect Part(QStyle::SubControl part) const
    {
        const QStyleOptionSlider option = Option();
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }
    QStyle::SubControl PartAt(int x) const
    {
        const QStyleOptionSlider option = Option();
        return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(x, 8), this);
    }

private:
    QStyleOptionSlider Option() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return option;
    }
};

TEST(FlatScrollbar, LaysOutButtonsTrackAndThumb)
{
    struct TCase {
        int width, min, max, page, value;
        QRect thumb;
    };
    const TCase cases[] = {
        {191, 0, 100, 1, 0, QRect(17, 0, 12, 17)},      // a short page: the shortest thumb, at the start
        {191, 0, 100, 1, 50, QRect(90, 0, 12, 17)},     // halfway along the track's free 145 pixels
        {191, 0, 100, 1, 100, QRect(162, 0, 12, 17)},   // at the end, against the right button
        {622, 0, 1174, 30, 0, QRect(17, 0, 14, 17)},    // 30 of 1204: 14 of the track's 588 pixels
        {622, 0, 1174, 30, 600, QRect(310, 0, 14, 17)},
        {622, 0, 1174, 30, 1174, QRect(591, 0, 14, 17)},
        {191, 0, 10, 100, 5, QRect(25, 0, 142, 17)},    // a long page: a long thumb
        {191, 0, 0, 1, 0, QRect(17, 0, 157, 17)},       // nothing to scroll: the whole track
        {40, 0, 100, 10, 50, QRect(17, 0, 6, 17)},      // a track shorter than the shortest thumb
    };
    for (const TCase& c : cases) {
        const TProbedBar bar(c.width, c.min, c.max, c.page, c.value);
        const std::string at = std::to_string(c.width) + " wide at " + std::to_string(c.value);
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarSubLine), QRect(0, 0, 17, 17)) << at;
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarAddLine), QRect(c.width - 17, 0, 17, 17)) << at;
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarGroove), QRect(17, 0, c.width - 34, 17)) << at;
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarSlider), c.thumb) << at;
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarSubPage), QRect(QPoint(17, 0), c.thumb.bottomLeft())) << at;
        EXPECT_EQ(bar.Part(QStyle::SC_ScrollBarAddPage), QRect(c.thumb.topRight(), QPoint(c.width - 18, 16))) << at;

        // Every pixel along the bar hits the part it lies in. The page areas reach onto the thumb's
        // end pixels, so a click on either pages.
        for (int x = 0; x < c.width; ++x) {
            QStyle::SubControl expected = QStyle::SC_ScrollBarSlider;
            if (x < 17)
                expected = QStyle::SC_ScrollBarSubLine;
            else if (x >= c.width - 17)
                expected = QStyle::SC_ScrollBarAddLine;
            else if (x <= c.thumb.left())
                expected = QStyle::SC_ScrollBarSubPage;
            else if (x >= c.thumb.right())
                expected = QStyle::SC_ScrollBarAddPage;
            ASSERT_EQ(bar.PartAt(x), expected) << at << ", pixel " << x;
        }
    }
}

}  // namespace
}  // namespace Mendrova
