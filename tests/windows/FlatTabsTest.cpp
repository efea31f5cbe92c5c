/*
 * Checks a tab strip widget against the model that holds its captions, sizes, colours and
 * selection. The fixture builds two strips on a coloured parent, one with tabs along the top and
 * one with tabs down the left side. The painting tests grab a strip into an image and compare
 * single pixels, or the bounds of red and dark pixels, with the rectangles the model computes. The
 * input tests show the parent first, then press tabs or type accelerators and read the selected
 * index and a counter fed by the model's change callback. The last group covers pages, fonts,
 * reading order, and a model that exists before its strip and outlives it.
 */
#include <gtest/gtest.h>

#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <functional>

#include "windows/FlatTabs.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {
namespace {

using enum TFlatTabPosition;

// Unlike every colour the strips are given, so a pixel of it proves that the strip left that spot
// undrawn.
const QColor ParentColour(40, 160, 60);
const QColor Black(0, 0, 0);
// Indexed by the tab's place in the strip. The top strip shows them on all its tabs, even over the
// two tab colours set on its model; the left strip shows them on an unselected tab only.
const QColor FixedColours[] = {QColor(201, 229, 253), QColor(150, 206, 253), QColor(100, 183, 253)};

// The limits take in softened glyph edges but none of the tab fills: each fixed colour has a green
// of at least 183. No pixel can pass both this test and IsDark.
bool IsRed(QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
bool IsDark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

// TRect's right and bottom lie one past the last pixel, while QRect::right() and bottom() are the
// last pixel itself. Going through width and height keeps the two from being mixed up.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The pixels of an image that pass a test.
QRect BoundsOf(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test, int* count = nullptr)
{
    // Starts as a null rectangle, which a union ignores, so the result stays empty when no pixel
    // passes. The area must lie inside the image, since pixelColor has no valid colour to give
    // outside it.
    QRect bounds;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) {
                bounds |= QRect(x, y, 1, 1);
                ++n;
            }
    if (count)
        *count = n;
    return bounds;
}

// The two strips of the main window, each in a parent of its own colour.
class FlatTabs : public testing::Test {
protected:
    // Without the automatic fill the parent would not paint its palette colour, and the tests for
    // undrawn spots would have nothing to compare with. At 700 by 300 it holds either strip whole:
    // the wider one ends at 20 + 655 = 675.
    void SetUp() override
    {
        Parent.setAutoFillBackground(true);
        QPalette palette = Parent.palette();
        palette.setColor(QPalette::Window, ParentColour);
        Parent.setPalette(palette);
        Parent.resize(700, 300);
    }

    // The parent owns the strip, so tests hold a reference and delete nothing. The callback is set
    // last, so nothing the setup does is counted in Changes.
    TFlatTab& ProgramPages()
    {
        auto* strip = new TFlatTab(&Parent);
        strip->setFont(DesignFont("DotumChe", 14, true));
        strip->setGeometry(10, 20, 625, 237);
        TDefineTab& m = strip->Model();
        m.SetTabs({"Routine", "Subroutine 1", "Subroutine 2"});
        m.SetTabHeight(20);
        m.SetTabSpacing(1);
        m.SetColor(Rgb(210, 229, 253));
        m.SetColorUnselectedTab(Rgb(150, 206, 253));
        m.SetColorBorder(Rgb(0, 0, 0));
        m.OnChange = [this] { ++Changes; };
        return *strip;
    }

    // For tabs at the left, the tab width of 30 is how far a tab reaches in from the edge, and the
    // tab height of 120 is its length down the side. With a spacing of 1 the second tab starts at
    // row 121.
    TFlatTab& Palette()
    {
        auto* strip = new TFlatTab(&Parent);
        strip->setFont(DesignFont("DotumChe", 14, true));
        strip->setGeometry(20, 10, 655, 242);
        TDefineTab& m = strip->Model();
        m.SetTabs({"Basic", "Advanced"});
        m.SetTabPosition(fpLeft);
        m.SetTabWidth(30);
        m.SetTabHeight(120);
        m.SetTabSpacing(1);
        m.SetColor(Rgb(232, 242, 235));
        m.SetColorUnselectedTab(Rgb(213, 233, 219));
        m.SetColorBorder(Rgb(0, 0, 0));
        m.OnChange = [this] { ++Changes; };
        return *strip;
    }

    // Needed before real mouse or key input, which reaches only an exposed window. A failed ASSERT
    // here ends this helper but not the test that called it.
    void Show()
    {
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
    }

    // Renders without a shown window, so painting tests skip Show(). Pixel positions in the image
    // are the strip's own, not the parent's.
    static QImage Grab(TFlatTab& strip) { return strip.grab().toImage(); }

    QWidget Parent;
    int Changes = 0;
};

TEST_F(FlatTabs, ProgramPagesPaintTheFixedColoursAndOpenUnderTheSelectedTab)
{
    TFlatTab& strip = ProgramPages();
    const TDefineTab& m = strip.Model();
    const QImage image = Grab(strip);
    ASSERT_EQ(image.size(), QSize(625, 237));
    const auto& rects = m.TabRects();

    for (int p = 0; p < 3; ++p) {
        const QRect r = ToQRect(rects[p]);
        EXPECT_EQ(image.pixelColor(r.left() + 2, r.top() + 2), FixedColours[p]) << p;
        EXPECT_EQ(image.pixelColor(r.left() + 2, r.bottom() - 1), FixedColours[p]) << p;
    }
    // The selected tab: a black outline, and its fill in place of the band line.
    const QRect s = ToQRect(rects[0]);
    // Row 5 and column 30 are clear of the tab's corners, so these pixels test the outline's
    // straight stretches.
    EXPECT_EQ(image.pixelColor(0, 5), Black);
    EXPECT_EQ(image.pixelColor(30, 0), Black);
    EXPECT_EQ(image.pixelColor(s.right(), 5), Black);
    for (int x = 1; x < s.right(); ++x)
        ASSERT_EQ(image.pixelColor(x, 20), FixedColours[0]) << x;
    EXPECT_EQ(image.pixelColor(100, 20), Black);
    EXPECT_EQ(image.pixelColor(620, 20), Black);
    // The parent where the strip draws nothing: between the tabs and beyond the last one.
    EXPECT_EQ(image.pixelColor(rects[0].Right, 10), ParentColour);
    // The pixel at Right is already outside the tab, as that bound is exclusive, and with a
    // spacing of 1 it is the whole gap.
    EXPECT_EQ(image.pixelColor(rects[2].Right + 5, 10), ParentColour);
    EXPECT_EQ(image.pixelColor(620, 0), ParentColour);
    // The page in Color inside its frame.
    EXPECT_EQ(image.pixelColor(300, 120), QColor(210, 229, 253));
    // The frame runs on the outermost pixels: column 624 and row 236 are the last of a 625 by 237
    // image.
    EXPECT_EQ(image.pixelColor(0, 120), Black);
    EXPECT_EQ(image.pixelColor(624, 120), Black);
    EXPECT_EQ(image.pixelColor(300, 236), Black);
}

TEST_F(FlatTabs, OnlyTheSelectedCaptionIsRed)
{
    TFlatTab& strip = ProgramPages();
    // Ends with tab 2 selected, which the band line checks after the loop rely on.
    for (int selected : {0, 2}) {
        strip.Model().SetTabIndex(selected);
        const QImage image = Grab(strip);
        const auto& rects = strip.Model().TabRects();
        int red = 0;
        // Searches the whole image, not just the tab, so a red pixel anywhere outside the selected
        // tab widens the bounds and fails the containment check.
        const QRect redBounds = BoundsOf(image, image.rect(), IsRed, &red);
        EXPECT_GT(red, 30) << selected;
        EXPECT_TRUE(ToQRect(rects[selected]).adjusted(1, 1, -1, -1).contains(redBounds)) << selected;
        // The others' captions are black: dark pixels inside their tabs, off the outline.
        const int other = selected == 0 ? 1 : 0;
        int dark = 0;
        // Trimmed by one pixel on each side because the black outline would pass as dark too.
        BoundsOf(image, ToQRect(rects[other]).adjusted(1, 1, -1, -1), IsDark, &dark);
        EXPECT_GT(dark, 30) << other;
    }
    // The band line now runs from the left edge to the selected tab.
    const QImage image = Grab(strip);
    EXPECT_EQ(image.pixelColor(5, 20), Black);
    EXPECT_EQ(image.pixelColor(strip.Model().TabRects()[2].Left + 5, 20), FixedColours[2]);
}

TEST_F(FlatTabs, HiddenTabsShowWhatLiesBehindTheStrip)
{
    // A sibling under the band beyond the last tab is part of the strip's background.
    auto* under = new QWidget(&Parent);
    // Made before the strip, so it lies below it in the stacking order.
    under->setAutoFillBackground(true);
    QPalette palette = under->palette();
    palette.setColor(QPalette::Window, QColor(250, 200, 0));
    under->setPalette(palette);
    // In the strip's coordinates this is columns 590 to 609 and rows 0 to 9, since the strip
    // stands at (10, 20). Hence column 595 must show the sibling and column 585 the parent.
    under->setGeometry(600, 20, 20, 10);
    TFlatTab& strip = ProgramPages();
    strip.Model().HideTab(1);
    strip.Model().HideTab(2);

    const QImage image = Grab(strip);
    const auto& rects = strip.Model().TabRects();
    for (int p : {1, 2}) {
        const QRect r = ToQRect(rects[p]);
        int drawn = 0;
        // The band line on row 20 lies below the tabs' 20 rows, so it does not count as drawn
        // here.
        BoundsOf(image, r, [](QColor c) { return c != ParentColour; }, &drawn);
        EXPECT_EQ(drawn, 0) << p;
        EXPECT_EQ(image.pixelColor(r.center().x(), 20), Black) << p;  // the band line runs on
    }
    EXPECT_EQ(image.pixelColor(rects[0].Left + 2, 2), FixedColours[0]);
    EXPECT_EQ(image.pixelColor(595, 5), QColor(250, 200, 0));
    EXPECT_EQ(image.pixelColor(585, 5), ParentColour);
}

// A parent that paints shows its painting under the band, beside its background.
TEST_F(FlatTabs, TheBandShowsWhatAPaintingParentDraws)
{
    class TStriped : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        // The same spot as the sibling in the test before, so the same two pixels tell the painted
        // stripe from the background.
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(600, 20, 20, 10, QColor(250, 200, 0)); }
    };
    // Lives on the stack and is destroyed before the fixture's parent, taking itself off that
    // parent and the strip with it.
    TStriped striped(&Parent);
    striped.setAutoFillBackground(true);
    striped.setGeometry(Parent.rect());
    auto* strip = new TFlatTab(&striped);
    strip->setFont(DesignFont("DotumChe", 14, true));
    strip->setGeometry(10, 20, 625, 237);
    strip->Model().SetTabs({"Routine"});
    strip->Model().SetTabHeight(20);

    const QImage image = Grab(*strip);
    EXPECT_EQ(image.pixelColor(595, 5), QColor(250, 200, 0));
    EXPECT_EQ(image.pixelColor(585, 5), ParentColour);
}

TEST_F(FlatTabs, PaletteTabsJoinTheirPageAndTheirCaptionsReadUpward)
{
    TFlatTab& strip = Palette();
    const QImage image = Grab(strip);
    const auto& rects = strip.Model().TabRects();
    ASSERT_EQ(rects[0], (TRect{0, 0, 30, 120}));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(232, 242, 235));
    EXPECT_EQ(image.pixelColor(3, 124), FixedColours[1]);
    // Tabs fill columns 0 to 29, so column 30 is the page's left frame line, which is left open
    // along the selected tab and drawn beside the other.
    EXPECT_EQ(image.pixelColor(30, 60), QColor(232, 242, 235));  // no line between tab and page
    EXPECT_EQ(image.pixelColor(30, 180), Black);
    EXPECT_EQ(image.pixelColor(0, 60), Black);
    EXPECT_EQ(image.pixelColor(15, 120), ParentColour);  // the gap between the tabs
    EXPECT_EQ(image.pixelColor(300, 100), QColor(232, 242, 235));

    // "Basic" stands in the middle of its tab, along it.
    const QRect red = BoundsOf(image, ToQRect(rects[0]), IsRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GT(red.height(), 2 * red.width());
    // The tab is 30 by 120, so its middle is (15, 60). The 3 pixels of slack allow for the uneven
    // space around glyphs.
    EXPECT_LE(std::abs(red.center().x() - 15), 3);
    EXPECT_LE(std::abs(red.center().y() - 60), 3);
    // It reads upward with the tops of the letters to the left: the capital B at the bottom
    // reaches further left than the small letters in the middle.
    const int fifth = red.height() / 5;
    const QRect start = BoundsOf(image, QRect(red.left(), red.bottom() - fifth, red.width(), fifth), IsRed);
    const QRect middle = BoundsOf(image, QRect(red.left(), red.top() + 2 * fifth, red.width(), fifth), IsRed);
    EXPECT_LT(start.left(), middle.left());
    EXPECT_EQ(start.right(), middle.right());  // both stand on the baseline

    const QRect dark = BoundsOf(image, ToQRect(rects[1]).adjusted(1, 1, -1, -1), IsDark);
    EXPECT_GT(dark.height(), 2 * dark.width());
}

TEST_F(FlatTabs, TheLastLeftTabReachesOneRowLowerWhenSelected)
{
    TFlatTab& strip = Palette();
    strip.Model().SetTabIndex(1);
    const QImage image = Grab(strip);
    // The second tab's 120 rows from row 121 end at row 240. Selected, it is still filled there
    // and its outline moves to row 241, the last of the strip's 242.
    EXPECT_EQ(image.pixelColor(3, 240), QColor(232, 242, 235));
    EXPECT_EQ(image.pixelColor(3, 241), Black);
    EXPECT_EQ(image.pixelColor(30, 200), QColor(232, 242, 235));
    EXPECT_EQ(image.pixelColor(30, 60), Black);
    EXPECT_EQ(image.pixelColor(3, 3), FixedColours[0]);
}

TEST_F(FlatTabs, ARealPressOfAnyButtonSelectsThroughTheWindow)
{
    TFlatTab& strip = ProgramPages();
    Show();
    // Reads the rectangles anew on each call, because hiding or selecting tabs may change them
    // between clicks.
    const auto centre = [&](int p) { return ToQRect(strip.Model().TabRects()[p]).center(); };

    QTest::mousePress(&strip, Qt::RightButton, {}, centre(1));
    QTest::mouseRelease(&strip, Qt::RightButton, {}, centre(1));
    EXPECT_EQ(strip.Model().TabIndex(), 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Parent.focusWidget(), &strip);

    QTest::mouseClick(&strip, Qt::LeftButton, {}, centre(1));  // the selected tab: nothing
    EXPECT_EQ(Changes, 1);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(strip.Model().TabIndex(), 2);
    EXPECT_EQ(Changes, 2);

    strip.Model().SetTabIndex(0);
    strip.Model().HideTab(1);
    strip.Model().HideTab(2);
    // Cleared so that the count holds only what the next two clicks on hidden tabs cause, which
    // must be nothing.
    Changes = 0;
    QTest::mouseClick(&strip, Qt::MiddleButton, {}, centre(1));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(Changes, 0);
}

TEST_F(FlatTabs, APressTakesThePointersPositionNotTheEvents)
{
    TFlatTab& strip = ProgramPages();
    Show();
    const auto centre = [&](int p) { return ToQRect(strip.Model().TabRects()[p]).center(); };
    QTest::mouseMove(&strip, centre(1));
    // A press that says it happened over tab 2, while the pointer is over tab 1.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre(2)), QPointF(strip.mapToGlobal(centre(2))), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the widget, past the window system, so the pointer stays where the move
    // above left it.
    QApplication::sendEvent(&strip, &press);
    EXPECT_EQ(strip.Model().TabIndex(), 1);
}

TEST_F(FlatTabs, PagesFillThePageAreaAndFollowTheStrip)
{
    TFlatTab& strip = ProgramPages();
    auto* page = new QWidget;
    auto* free = new QWidget;
    strip.AddPage(page);
    // With false the strip keeps the child but does not fit it to the page area, so it holds the
    // geometry it is given next.
    strip.AddPage(free, false);
    free->setGeometry(5, 30, 10, 10);
    EXPECT_EQ(page->parentWidget(), &strip);
    // The page area is the strip less its 20 rows of tabs and a one-pixel frame: 625 - 2 = 623
    // wide and 237 - 20 - 2 = 215 high.
    EXPECT_EQ(page->geometry(), QRect(1, 21, 623, 215));

    strip.Model().SetBorderWidth(2);
    // The border insets each side by 2 more: the origin moves from (1, 21) to (3, 23), and 4 goes
    // off both width and height.
    EXPECT_EQ(page->geometry(), QRect(3, 23, 619, 211));
    strip.Model().SetBorderWidth(0);
    // Qt holds back resize events for a hidden widget, so the strip has to be visible for the
    // resize to reach the model and page at once.
    Show();
    strip.resize(400, 200);
    EXPECT_EQ(strip.Model().Width(), 400);
    EXPECT_EQ(page->geometry(), QRect(1, 21, 398, 178));

    // A new side moves every child first; the aligned page then takes the new page area.
    strip.Model().SetTabWidth(30);
    strip.Model().SetTabPosition(fpLeft);
    // Moved right by the new tab width, 5 + 30 = 35, with its row unchanged. The aligned page ends
    // up 400 - 30 - 2 = 368 wide.
    EXPECT_EQ(free->geometry(), QRect(35, 30, 10, 10));
    EXPECT_EQ(page->geometry(), QRect(31, 1, 368, 198));
}

TEST_F(FlatTabs, AStripOnAModelOwnedElsewhereMeasuresWithItsFont)
{
    // Configured before any window exists, as the main window's core does.
    TDefineTab model;
    model.SetSize(625, 237);
    model.SetTabs({"Routine", "Subroutine 1", "Subroutine 2"});
    model.SetTabHeight(20);
    // Nothing can measure text yet, so a caption counts as 0 wide and only the fixed 20 pixels of
    // padding remain.
    ASSERT_EQ(model.TabRects()[0].Width(), 20);
    {
        auto* strip = new TFlatTab(&Parent, model, "FlatTab2");
        EXPECT_EQ(strip->objectName(), "FlatTab2");
        EXPECT_EQ(strip->size(), QSize(625, 237));
        auto* page = new QWidget;
        strip->AddPage(page);
        // A size given to the model is the strip's at once, and the page follows.
        model.SetSize(625, 240);
        EXPECT_EQ(strip->size(), QSize(625, 240));
        EXPECT_EQ(page->geometry(), QRect(1, 21, 623, 218));
        const int plain = model.TabRects()[0].Width();
        EXPECT_GT(plain, 40);
        strip->setFont(DesignFont("DotumChe", 14, true));
        const QFontMetrics metrics(DesignFont("DotumChe", 14, true));
        // Setting the font alone must make the model measure again; no call to CalcTabRects is
        // made here.
        EXPECT_EQ(model.TabRects()[0].Width(), metrics.horizontalAdvance("Routine") + 20);
        // The model lives on, so the strip must let go of it here: the calls below would otherwise
        // reach a deleted widget. The page, a child of the strip, goes too.
        delete strip;
    }
    // Without its window the model goes on working and measures nothing.
    model.SetTabIndex(1);
    model.CalcTabRects();
    EXPECT_EQ(model.TabRects()[0].Width(), 20);
}

TEST_F(FlatTabs, AStripGivenItsFontAtOnceMeasuresInIt)
{
    // The strip would inherit this font if its own were not applied in time, and the widths below
    // would then come out in the wrong one.
    Parent.setFont(DesignFont("Courier New", 11));
    TDefineTab model;
    model.SetSize(625, 237);
    model.SetTabs({"Routine", "Subroutine 1", "Subroutine 2"});
    model.SetTabHeight(20);
    const QFont font = DesignFont("DotumChe", 14, true);
    auto* strip = new TFlatTab(&Parent, model, "FlatTab2", font);
    EXPECT_EQ(strip->font(), font);
    const QFontMetrics metrics(font);
    EXPECT_EQ(model.TabRects()[0].Width(), metrics.horizontalAdvance("Routine") + 20);
    EXPECT_EQ(model.TabRects()[1].Width(), metrics.horizontalAdvance("Subroutine 1") + 20);
    delete strip;
}

TEST_F(FlatTabs, AnAcceleratorSelectsItsTab)
{
    TFlatTab& strip = ProgramPages();
    strip.Model().SetTabs({"&One", "&Two", "Th&ree"});
    Show();
    // Shortcuts fire only in the active window.
    QApplication::setActiveWindow(&Parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Parent));
    QTest::keyClick(&Parent, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(strip.Model().TabIndex(), 1);
    QTest::keyClick(&Parent, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(strip.Model().TabIndex(), 2);
    EXPECT_EQ(Changes, 2);
    // The accelerator of the tab already selected runs no change, just like a click on it.
    QTest::keyClick(&Parent, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(Changes, 2);

    // New captions bring their own accelerators.
    strip.Model().SetTabs({"&\xC3\xA9t\xC3\xA9", "&Hiver"});
    // O belonged to the old first caption and must be dead now.
    QTest::keyClick(&Parent, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(Changes, 2);
    QTest::keyClick(&Parent, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(strip.Model().TabIndex(), 1);
    QTest::keyClick(&Parent, Qt::Key_Eacute, Qt::AltModifier);
    EXPECT_EQ(strip.Model().TabIndex(), 0);
}

TEST_F(FlatTabs, TheReadingOrderAndTheEnabledStateComeFromTheWidget)
{
    TFlatTab& strip = ProgramPages();
    Show();
    strip.setLayoutDirection(Qt::RightToLeft);
    EXPECT_TRUE(strip.Model().RightToLeft());
    // Read from the right, the first tab ends at the strip's right edge, its full width of 625.
    EXPECT_EQ(strip.Model().TabRects()[0].Right, 625);
    strip.setEnabled(false);
    EXPECT_FALSE(strip.Model().Enabled());
    strip.setEnabled(true);
    Parent.setEnabled(false);  // a disabled parent leaves the strip's own state
    EXPECT_TRUE(strip.Model().Enabled());
}

}  // namespace
}  // namespace Mendrova
