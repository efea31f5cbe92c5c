// Which columns of a program page lie in the page's 623-pixel view as the page scrolls: a column
// is in view while any of its parts is.

#include <vector>

#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

std::vector<int> Columns(int first, int last)
{
    std::vector<int> columns;
    for (int i = first; i <= last; ++i)
        columns.push_back(i);
    return columns;
}

class PageView : public EditorTest {
protected:
    std::vector<int> InView(int page) const
    {
        std::vector<int> columns;
        for (int i = 0; i < TopSlotCount(page); ++i)
            if (e.ColumnInView(page, i))
                columns.push_back(i);
        return columns;
    }
};

TEST_F(PageView, TheRoutineShowsItsFirstNineColumnsAndScrollsToTheEndSlot)
{
    // Column 8's cells start at 599; column 9's top cell at 649, beyond the view.
    EXPECT_EQ(InView(RoutinePage), Columns(0, 8));
    for (int page : {1, 2})
        EXPECT_EQ(InView(page), Columns(0, 7)) << page;

    // At the end of its scrolling the view starts at 1121: column 15's cells reach 32 pixels into it.
    e.FlatScrollbar1Scroll(e.FlatScrollbar1.Max);
    EXPECT_EQ(e.Displayed(RoutinePage, Cell(RoutinePage, TRow::Action, 15).Bounds()).Right, 32);
    EXPECT_EQ(InView(RoutinePage), Columns(15, EndSlot));
}

TEST_F(PageView, AColumnIsInViewWhileAPartCoversTheViewsFirstOrLastPixel)
{
    // Columns lie 71 pixels apart: column i's top cell starts at 10 + 71i, its cells end at 88 + 71i;
    // the end slot starts at 1714. The view's pixels are 0 to 622.
    struct TCase {
        int Scroll;
        std::vector<int> Expected;
        const char* Why;
    };
    const TCase cases[] = {
        {26, Columns(0, 8), "column 9's top cell starts at 623, past the view"},
        {27, Columns(0, 9), "column 9's top cell starts at 622, the view's last pixel"},
        {87, Columns(0, 9), "column 0's cells end at 1: they cover the view's first pixel"},
        {88, Columns(1, 9), "column 0's cells end at 0, where the view starts"},
        {1091, Columns(15, 23), "the end slot starts at 623"},
        {1092, Columns(15, EndSlot), "the end slot starts at 622"},
    };
    for (const TCase& c : cases) {
        e.FlatScrollbar1Scroll(c.Scroll);
        ASSERT_EQ(e.GridPages[RoutinePage].ScrollPosition, c.Scroll);
        EXPECT_EQ(InView(RoutinePage), c.Expected) << "scroll " << c.Scroll << ": " << c.Why;
    }
}

TEST_F(PageView, AValueLabelAloneBringsItsColumnIntoViewAndAnEmptyPartNone)
{
    Label(RoutinePage, 9).Bounds = Bounds(610, 200, 20, 12);
    Label(RoutinePage, 10).Bounds = Bounds(300, 200, 0, 12);  // empty, in the middle of the view
    EXPECT_EQ(InView(RoutinePage), Columns(0, 9));
    // A part that ends where the view starts lies outside it.
    e.FlatScrollbar1Scroll(e.FlatScrollbar1.Max);
    Label(RoutinePage, 14).Bounds = Bounds(1101, 200, 20, 12);
    EXPECT_EQ(InView(RoutinePage), Columns(15, EndSlot));
    Label(RoutinePage, 14).Bounds = Bounds(1102, 200, 20, 12);
    EXPECT_EQ(InView(RoutinePage), Columns(14, EndSlot));
}

}  // namespace
}  // namespace Mendrova
