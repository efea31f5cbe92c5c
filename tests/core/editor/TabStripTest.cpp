/*
 * Checks a tab strip through its stored state, its layout, its reaction to presses and keys, and
 * the drawing plan it returns, with no window behind it. The strip's host callbacks are replaced
 * by lambdas that write to one shared log, so comparing the log shows which callbacks ran and in
 * what order. Setup helpers bring a strip to a known size and clear that log last, and tests clear
 * it again before the step they measure. Selection, layout and painting meet in the notion of
 * position: shown tabs close up into the first rectangles, so once a tab is hidden a position and
 * a tab number can differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor/TabStrip.h"

namespace Mendrova {
namespace {

using enum TFlatTabPosition;

// A strip with a font of 7 pixels a character (so "Routine" is 49 wide and "Subroutine 1" 84, as
// in the main window) whose host records what the strip asks of it, in order.
struct TStrip : TDefineTab {
    std::vector<std::string> Log;
    std::vector<TPoint> Moves;
    // Counts width queries, which lets a test show that a step led to no new text measurement.
    int Measured = 0;

    // The callbacks capture this, so a copied strip would still write into the strip it was copied
    // from. The setup helpers fill a strip passed by reference, which avoids that.
    TStrip()
    {
        MeasureText = [this](std::string_view text) {
            ++Measured;
            // The size is in bytes, so these widths hold for ASCII captions only.
            return int(text.size()) * 7;
        };
        Invalidate = [this] { Log.push_back("invalidate"); };
        RealignChildren = [this] { Log.push_back("realign"); };
        MoveChildren = [this](int dx, int dy) {
            Log.push_back("move");
            Moves.push_back({dx, dy});
        };
        TakeFocus = [this] { Log.push_back("focus"); };
        // The index is read while the handler runs, so the entry proves which value was already
        // stored at that moment.
        OnChange = [this] { Log.push_back("change " + std::to_string(TabIndex())); };
    }

    // FlatTab2 of the main window.
    static void ProgramPages(TStrip& s)
    {
        s.SetSize(625, 237);
        s.SetTabs({"Routine", "Subroutine 1", "Subroutine 2"});
        s.SetTabHeight(20);
        s.SetTabSpacing(1);
        // The setters above write log entries themselves, so clearing has to come last.
        s.Log.clear();
    }
    // FlatTab1 of the main window after start-up.
    static void Palette(TStrip& s)
    {
        s.SetSize(655, 242);
        s.SetTabs({"Basic", "Advanced"});
        s.SetTabPosition(fpLeft);
        s.SetTabWidth(30);
        s.SetTabHeight(120);
        s.SetTabSpacing(1);
        s.Log.clear();
        // Going to the left side also asks for the children to be moved, and that entry would
        // otherwise be counted by the test.
        s.Moves.clear();
    }
    // Takes a position, not a tab number, and throws when there is no such rectangle. For
    // "Routine" at {0, 0, 69, 20} the result is {34, 10}.
    TPoint Centre(int position) const
    {
        const TRect& r = TabRects().at(position);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

using TLog = std::vector<std::string>;

TEST(TabStripSelection, EveryAssignmentClampsStoresThenFiresThenRepaints)
{
    struct Case { int captions, from, assigned, stored; };
    // With no captions the range runs from 0 to -1: a negative value still becomes 0, while 0 and
    // 5 become -1. Assigning the index already held, as in {3, 1, 1, 1}, is expected to fire and
    // repaint like any other assignment.
    const Case cases[] = {
        {3, 0, 7, 2}, {3, 1, -3, 0}, {3, 1, 1, 1}, {3, 2, 2, 2}, {0, 0, 0, -1}, {0, 0, 5, -1}, {0, 0, -3, 0},
    };
    for (const auto& c : cases) {
        TStrip s;
        s.SetTabs(std::vector<std::string>(c.captions, "x"));
        if (c.captions > 0)
            s.SetTabIndex(c.from);
        s.Log.clear();
        s.SetTabIndex(c.assigned);
        EXPECT_EQ(s.TabIndex(), c.stored) << c.captions << " captions, " << c.assigned;
        // The handler sees the stored value, and the repaint is asked for after it.
        EXPECT_EQ(s.Log, (TLog{"change " + std::to_string(c.stored), "invalidate"})) << c.assigned;
    }
}

TEST(TabStripSelection, ReplacingCaptionsTrimsThemAndBringsTabIndexIntoRangeSilently)
{
    TStrip s;
    s.SetTabs({"a", "b", "c", "d", "e", "f"});
    s.SetTabIndex(5);
    s.Log.clear();
    // Trimming takes control characters as well as blanks from both ends. The old index 5 has to
    // come down to 1, the last of two tabs, and the log then holds no change entry.
    s.SetTabs({"  Basic\t", "\x01\x1f Advanced \x20"});
    EXPECT_EQ(s.Tabs(), (std::vector<std::string>{"Basic", "Advanced"}));
    EXPECT_EQ(s.TabIndex(), 1);
    EXPECT_EQ(s.Log, TLog{"invalidate"});
    // The width is 7 pixels for each of the 5 characters left after trimming, plus 20 of padding.
    // The height 16 is that of a strip whose tab height was not set.
    EXPECT_EQ(s.TabRects().at(0), (TRect{0, 0, 5 * 7 + 20, 16}));

    // An emptied list leaves index 0, whereas assigning 0 to a strip without captions stores -1.
    s.SetTabs({});
    EXPECT_EQ(s.TabIndex(), 0);
    EXPECT_TRUE(s.TabRects().empty());
    EXPECT_EQ(s.Log, (TLog{"invalidate", "invalidate"}));

    // Editing the list in place neither trims nor touches the selection.
    s.AddTab(" x ");
    EXPECT_EQ(s.Tabs().at(0), " x ");
    EXPECT_EQ(s.TabIndex(), 0);
    EXPECT_EQ(s.TabRects().size(), 1u);
}

TEST(TabStripLayout, TopAndLeftTabsOfTheMainWindow)
{
    TStrip pages;
    TStrip::ProgramPages(pages);
    // "Routine" takes 49 + 20 = 69 pixels, one pixel of spacing follows, and "Subroutine 1" runs
    // from 70 for 84 + 20 = 104 pixels to 174.
    EXPECT_EQ(pages.TabRects(), (std::vector<TRect>{{0, 0, 69, 20}, {70, 0, 174, 20}, {175, 0, 279, 20}}));

    TStrip palette;
    TStrip::Palette(palette);
    // Side tabs have the set width and height whatever their captions measure; the second starts
    // at 120 + 1.
    EXPECT_EQ(palette.TabRects(), (std::vector<TRect>{{0, 0, 30, 120}, {0, 121, 30, 241}}));
}

TEST(TabStripLayout, BottomAndRightToLeft)
{
    TStrip s;
    TStrip::ProgramPages(s);
    s.SetRightToLeft(true);
    // Tabs are laid from the right edge leftward: the first covers 556 to 625, and the second ends
    // one pixel of spacing before it, at 555.
    EXPECT_EQ(s.TabRects().at(0), (TRect{625 - 69, 0, 625, 20}));
    EXPECT_EQ(s.TabRects().at(1), (TRect{625 - 69 - 1 - 104, 0, 625 - 70, 20}));
    s.SetTabPosition(fpBottom);
    // The band moves to the last 20 rows, 237 - 20 = 217, and the horizontal placement stays as it
    // was.
    EXPECT_EQ(s.TabRects().at(0), (TRect{625 - 69, 217, 625, 237}));
    s.SetRightToLeft(false);
    EXPECT_EQ(s.TabRects().at(1), (TRect{70, 217, 174, 237}));

    // Side tabs ignore the reading order.
    TStrip left;
    TStrip::Palette(left);
    const auto before = left.TabRects();
    left.SetRightToLeft(true);
    EXPECT_EQ(left.TabRects(), before);
}

TEST(TabStripLayout, OnlyTheFirstAmpersandIsLeftOutOfTheWidth)
{
    struct Case { const char* caption; int width; };
    // The width drops one ampersand whether or not it is doubled: "a&b&c" is measured as four
    // characters, 28 + 20 = 48. A lone ampersand leaves no text, only the padding.
    const Case cases[] = {{"&Word", 4 * 7 + 20}, {"Wo&rd", 4 * 7 + 20}, {"a&&b", 3 * 7 + 20}, {"&", 20}, {"a&b&c", 4 * 7 + 20}};
    for (const auto& c : cases) {
        TStrip s;
        s.SetTabs({c.caption});
        EXPECT_EQ(s.TabRects().at(0).Width(), c.width) << c.caption;
    }
}

TEST(TabStripLayout, NegativeSizesBecomeZeroAndStillLayOut)
{
    TStrip s;
    TStrip::ProgramPages(s);
    s.SetTabHeight(-5);
    EXPECT_EQ(s.TabHeight(), 0);
    EXPECT_EQ(s.TabRects().at(0), (TRect{0, 0, 69, 0}));
    EXPECT_EQ(s.Log, (TLog{"realign", "invalidate"}));
    // With a band of no height the page begins right inside the one-pixel frame.
    EXPECT_EQ(s.PageArea(), (TRect{1, 1, 624, 236}));

    s.Log.clear();
    s.SetTabHeight(0);  // unchanged, still stored and applied
    EXPECT_EQ(s.Log, (TLog{"realign", "invalidate"}));

    s.Log.clear();
    s.SetTabSpacing(-1);
    EXPECT_EQ(s.TabSpacing(), 0);
    EXPECT_EQ(s.TabRects().at(1).Left, 69);
    // Spacing only shifts tabs within the band, so the page keeps its place and no realign is
    // expected, unlike after a new tab height.
    EXPECT_EQ(s.Log, TLog{"invalidate"});

    s.SetTabWidth(-2);
    EXPECT_EQ(s.TabWidth(), 0);
}

TEST(TabStripHidden, HidingChangesOnlyTheListAndThePicture)
{
    TStrip s;
    TStrip::ProgramPages(s);
    const auto rects = s.TabRects();
    // Read after the rectangles and compared after they are fetched a second time, so neither
    // hiding a tab nor asking for the layout may measure text again.
    const int measured = s.Measured;
    s.HideTab(1);
    s.HideTab(2);
    s.HideTab(1);  // already hidden: nothing, not even a repaint
    s.ShowTab(0);  // not hidden: nothing
    EXPECT_EQ(s.HiddenTabs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s.VisibleCount(), 1);
    EXPECT_EQ(s.TabRects(), rects);
    EXPECT_EQ(s.Measured, measured);
    EXPECT_EQ(s.TabIndex(), 0);
    EXPECT_EQ(s.Log, (TLog{"invalidate", "invalidate"}));

    // Only "Routine" can be pressed.
    s.SetTabIndex(0);
    s.Log.clear();
    // Positions 1 and 2 keep their rectangles but hold no tab now, and position 0 is already
    // selected, so none of the three presses leaves an entry.
    s.MouseDown(s.Centre(1));
    s.MouseDown(s.Centre(2));
    s.MouseDown(s.Centre(0));
    EXPECT_TRUE(s.Log.empty());

    s.ShowTab(2);
    s.ShowTab(1);
    EXPECT_TRUE(s.HiddenTabs().empty());
    s.MouseDown(s.Centre(2));
    EXPECT_EQ(s.TabIndex(), 2);

    // Entries are kept sorted as text.
    s.HideTab(10);
    s.HideTab(9);
    // This strip has three captions, yet numbers beyond them enter the list too. As text "10"
    // comes before "9".
    EXPECT_EQ(s.HiddenTabs(), (std::vector<std::string>{"10", "9"}));
}

TEST(TabStripHidden, TheHiddenListIsSortedAsTextAfterEveryAddition)
{
    // Tabs hidden in any order; a negative number shows the tab again.
    struct Case { const char* order; std::vector<int> steps; std::vector<std::string> hidden; };
    // Since zero has no negative, a step can hide tab 0 but not show it. In the last case 1 and 2
    // are hidden, 1 is shown again and 0 is hidden, which leaves "0" and "2".
    const Case cases[] = {
        {"2, 1", {2, 1}, {"1", "2"}},
        {"9, 10", {9, 10}, {"10", "9"}},
        {"2, 10, 1", {2, 10, 1}, {"1", "10", "2"}},
        {"1, 2, show 1, 0", {1, 2, -1, 0}, {"0", "2"}},
    };
    for (const auto& c : cases) {
        TStrip s;
        TStrip::ProgramPages(s);
        for (int n : c.steps)
            n < 0 ? s.ShowTab(std::uint8_t(-n)) : s.HideTab(std::uint8_t(n));
        EXPECT_EQ(s.HiddenTabs(), c.hidden) << "hidden " << c.order;
    }
}

TEST(TabStripHidden, SelectedTabNumberWalksTheVisibleTabs)
{
    struct Case { int captions; std::vector<int> hidden; int tabIndex, number; };
    // TabIndex counts shown tabs only: with tab 1 of four hidden, position 2 in the row 0, 2, 3 is
    // tab 3. If the shown tabs run out first, the result is the caption count, as in the first two
    // cases.
    const Case cases[] = {
        {3, {1, 2}, 1, 3}, {3, {0, 1, 2}, 0, 3}, {3, {1}, 1, 2}, {3, {0}, 0, 1}, {3, {}, 2, 2},
        {0, {}, 0, 0}, {4, {1}, 2, 3}, {3, {}, 0, 0},
    };
    for (const auto& c : cases) {
        TStrip s;
        s.SetTabs(std::vector<std::string>(c.captions, "t"));
        // Chosen before anything is hidden. Hiding leaves the index alone, so it can end up past
        // the last shown tab.
        s.SetTabIndex(c.tabIndex);
        for (int n : c.hidden)
            s.HideTab(std::uint8_t(n));
        EXPECT_EQ(s.SelectedTabNumber(), c.number) << c.captions << " captions, TabIndex " << c.tabIndex;
    }
}

TEST(TabStripMouse, APressSelectsAnUnselectedVisiblePositionOnly)
{
    TStrip s;
    TStrip::ProgramPages(s);
    s.MouseDown({100, 10});
    EXPECT_EQ(s.Log, (TLog{"change 1", "invalidate", "focus"}));

    s.Log.clear();
    // Right and bottom edges are exclusive: tab 0 covers x 0 to 68 and y 0 to 19, which leaves x
    // 69 as the gap and y 20 as the line below.
    for (TPoint nothing : {TPoint{100, 10}, TPoint{69, 10}, TPoint{0, 20}, TPoint{300, 5}, TPoint{100, 100}})
        s.MouseDown(nothing);  // the selected tab, the gap, the band line, beyond the tabs, the page
    EXPECT_TRUE(s.Log.empty());

    // With tab 1 hidden, position 1 shows tab 2 in the rectangle laid out for tab 1.
    s.SetTabIndex(0);
    s.HideTab(1);
    s.Log.clear();
    s.MouseDown(s.Centre(2));
    EXPECT_TRUE(s.Log.empty());
    s.MouseDown(s.Centre(1));
    EXPECT_EQ(s.TabIndex(), 1);
    // The index holds the pressed position, and the tab number is found from it by passing over
    // hidden tab 1.
    EXPECT_EQ(s.SelectedTabNumber(), 2);

    TStrip empty;
    empty.MouseDown({0, 0});
    EXPECT_TRUE(empty.Log.empty());
}

TEST(TabStripPage, PageAreaOfEverySide)
{
    struct Case { TFlatTabPosition side; int border; TRect area; };
    // One pixel of frame and the border width come off each side, and the band off its own side.
    // For top tabs with border 2 that gives 20 + 1 + 2 = 23 at the top and 237 - 1 - 2 = 234 at
    // the bottom. The left side uses the tab width 30 as the band's depth.
    const Case cases[] = {
        {fpTop, 0, {1, 21, 624, 236}},
        {fpTop, 2, {3, 23, 622, 234}},
        {fpBottom, 0, {1, 1, 624, 216}},
        {fpLeft, 0, {31, 1, 624, 236}},
        {fpLeft, 1, {32, 2, 623, 235}},
    };
    for (const auto& c : cases) {
        TStrip s;
        TStrip::ProgramPages(s);
        s.SetTabWidth(30);
        s.SetTabPosition(c.side);
        s.SetBorderWidth(c.border);
        EXPECT_EQ(s.PageArea(), c.area) << int(c.side) << " " << c.border;
    }

    TStrip palette;
    TStrip::Palette(palette);
    EXPECT_EQ(palette.PageArea(), (TRect{31, 1, 654, 241}));
}

TEST(TabStripPage, BorderWidthRealignsWithoutRepaintOnlyWhenChanged)
{
    TStrip s;
    TStrip::ProgramPages(s);
    // An equal border width is dropped before any callback, in contrast to an equal tab height,
    // which is applied again.
    s.SetBorderWidth(0);
    EXPECT_TRUE(s.Log.empty());
    s.SetBorderWidth(2);
    EXPECT_EQ(s.Log, TLog{"realign"});
}

TEST(TabStripPage, ChangingTheSideMovesThePagesByTheNewSideOnly)
{
    struct Case { TFlatTabPosition from, to; TPoint move; };
    // The shift is the new band's depth into the page: 20 down for top, 20 up for bottom, 30 right
    // for left. From left to top nothing takes back the old 30 pixels.
    const Case cases[] = {
        {fpLeft, fpTop, {0, 20}}, {fpBottom, fpTop, {0, 20}}, {fpTop, fpBottom, {0, -20}},
        {fpLeft, fpBottom, {0, -20}}, {fpTop, fpLeft, {30, 0}}, {fpBottom, fpLeft, {30, 0}},
    };
    for (const auto& c : cases) {
        TStrip s;
        TStrip::ProgramPages(s);
        s.SetTabWidth(30);
        s.SetTabPosition(c.from);
        s.Log.clear();
        s.Moves.clear();
        // Starts with the new side, so the check below fails both when the callback is not called
        // and when the new side is stored before the call.
        TFlatTabPosition sideWhenMoved = c.to;
        s.MoveChildren = [&](int dx, int dy) {
            s.Log.push_back("move");
            s.Moves.push_back({dx, dy});
            sideWhenMoved = s.TabPosition();
        };
        s.SetTabPosition(c.to);
        EXPECT_EQ(s.Moves, std::vector<TPoint>{c.move}) << int(c.from) << " to " << int(c.to);
        EXPECT_EQ(sideWhenMoved, c.from);
        // The children are moved while the old side is still stored; the repaint and the realign
        // are asked for afterwards, in that order.
        EXPECT_EQ(s.Log, (TLog{"move", "invalidate", "realign"}));

        s.Log.clear();
        s.SetTabPosition(c.to);
        EXPECT_TRUE(s.Log.empty());
    }
}

TEST(TabStripAccelerators, TheHotKeyRuleAndWhatItSelects)
{
    struct Accel { const char* caption; char32_t accelerator; };
    // A doubled ampersand is a pair that marks nothing, and the last mark wins: "&&&q" is a pair
    // followed by a marked q. A trailing ampersand has nothing to mark, and an accented letter
    // counts as one code point although it takes two UTF-8 bytes.
    const Accel rules[] = {
        {"&File", U'F'}, {"E&dit", U'd'}, {"a&&b", 0}, {"x&y&z", U'z'}, {"&&&q", U'q'}, {"end&", 0},
        {"&\xC3\xA9t\xC3\xA9", U'\u00E9'}, {"Routine", 0},
    };
    for (const auto& r : rules)
        EXPECT_EQ(CaptionAccelerator(r.caption), r.accelerator) << r.caption;

    TStrip s;
    s.SetTabs({"&File", "E&dit", "a&&b", "x&y&z"});
    s.Log.clear();
    // The comparison ignores case, so D finds the marked d. A selection by key fires the same
    // callbacks in the same order as a press.
    EXPECT_EQ(s.DialogChar(U'D'), TDialogCharResult::Handled);
    EXPECT_EQ(s.Log, (TLog{"change 1", "invalidate", "focus"}));
    s.Log.clear();
    EXPECT_EQ(s.DialogChar(U'd'), TDialogCharResult::Handled);  // already selected: nothing fires
    EXPECT_TRUE(s.Log.empty());
    EXPECT_EQ(s.DialogChar(U'z'), TDialogCharResult::Handled);
    EXPECT_EQ(s.TabIndex(), 3);
    // The b follows a doubled ampersand, the y loses to the later mark on z, and no caption of
    // this strip marks q.
    for (char32_t none : {U'b', U'y', U'&', U'q'})
        EXPECT_EQ(s.DialogChar(none), TDialogCharResult::NotHandled) << char(none);

    // A hidden tab cannot be chosen; a visible one is selected at its position.
    s.HideTab(0);
    EXPECT_EQ(s.DialogChar(U'f'), TDialogCharResult::NotHandled);
    EXPECT_EQ(s.DialogChar(U'd'), TDialogCharResult::Handled);
    // Tabs 1, 2 and 3 are shown, so "E&dit" sits at position 0 and the index falls from 3 to 0.
    EXPECT_EQ(s.TabIndex(), 0);
    EXPECT_EQ(s.SelectedTabNumber(), 1);

    TStrip empty;
    // A strip without tabs has its own answer, distinct from a key that matched no caption.
    EXPECT_EQ(empty.DialogChar(U'a'), TDialogCharResult::PassToChildren);
}

TEST(TabStripColours, DerivedBorderColour)
{
    struct Case { TRgb color; int amount; TRgb border; };
    // The border is darker in lightness: the midpoint between highest and lowest channel falls
    // from 197.5 to 155 in the first case, and grey falls from 128 to 85, about 43 each time.
    const Case cases[] = {
        {Rgb(140, 198, 255), 50, Rgb(55, 157, 255)},
        {Rgb(128, 128, 128), 50, Rgb(85, 85, 85)},      // grey: no hue, no saturation
        {Rgb(1, 6, 240), 50, Rgb(1, 6, 154)},           // hue 158.5 rounds to the even 158
        {Rgb(10, 10, 10), 100, Rgb(0, 0, 0)},           // lightness below 0 stops at 0
        {Rgb(255, 255, 255), 1, Rgb(255, 255, 255)},    // and above the scale stops at its top
    };
    for (const auto& c : cases) {
        const TRgb got = DeriveBorderColor(c.color, c.amount);
        EXPECT_EQ(got, c.border) << int(c.color.R) << "," << int(c.color.G) << "," << int(c.color.B) << " -> "
                                 << int(got.R) << "," << int(got.G) << "," << int(got.B);
    }
}

TEST(TabStripColours, UseAdvColorsFollowsTheParent)
{
    TStrip s;
    s.ParentColorChanged(Rgb(140, 198, 255));
    EXPECT_EQ(s.Color(), Rgb(140, 198, 255));  // ParentColor is on after construction
    // Assigning a colour detaches the strip from its parent, but the parent's colour is
    // remembered: switching derived colours on brings it back without a new notification.
    s.SetColor(Rgb(1, 2, 3));
    EXPECT_FALSE(s.ParentColor());
    s.SetUseAdvColors(true);
    EXPECT_TRUE(s.ParentColor());
    EXPECT_EQ(s.Color(), Rgb(140, 198, 255));
    // No amount has been set on this strip, and the result equals the one for amount 50 in the
    // table above.
    EXPECT_EQ(s.ColorBorder(), Rgb(55, 157, 255));

    // Assigned Color, then the amount: derived from the assigned colour.
    s.SetColor(Rgb(128, 128, 128));
    s.SetAdvColorBorder(50);
    EXPECT_EQ(s.ColorBorder(), Rgb(85, 85, 85));

    // While derived colours are on, the strip goes back to its parent's colour.
    s.SetParentColor(true);
    EXPECT_EQ(s.Color(), Rgb(140, 198, 255));
    // Switching it off has no lasting effect while derived colours are on.
    s.SetParentColor(false);
    EXPECT_TRUE(s.ParentColor());
    s.SystemColorsChanged();
    EXPECT_EQ(s.ColorBorder(), Rgb(55, 157, 255));

    // Amount 0 keeps the border colour but still switches ParentColor on.
    TStrip zero;
    zero.ParentColorChanged(Rgb(10, 20, 30));
    zero.SetColor(Rgb(140, 198, 255));
    zero.SetColorBorder(Rgb(0, 0, 0));
    zero.SetAdvColorBorder(0);
    zero.SetUseAdvColors(true);
    EXPECT_EQ(zero.ColorBorder(), Rgb(0, 0, 0));
    EXPECT_TRUE(zero.ParentColor());
    EXPECT_EQ(zero.Color(), Rgb(10, 20, 30));

    // Without derived colours a parent's colour reaches only a strip that follows it.
    TStrip own;
    own.SetColor(Rgb(1, 1, 1));
    own.ParentColorChanged(Rgb(9, 9, 9));
    EXPECT_EQ(own.Color(), Rgb(1, 1, 1));
    own.SetParentColor(true);
    EXPECT_EQ(own.Color(), Rgb(9, 9, 9));
}

// ---- Painting ------------------------------------------------------------------------------------

using TPoints = std::vector<TPoint>;

TEST(TabStripPaint, ProgramPagesShowTheFixedColoursAndOpenUnderTheSelectedTab)
{
    TStrip s;
    TStrip::ProgramPages(s);
    s.SetColor(Rgb(210, 229, 253));
    s.SetColorUnselectedTab(Rgb(150, 206, 253));
    TStripPaint plan = s.PaintPlan();
    EXPECT_TRUE(plan.ParentBackground);
    EXPECT_EQ(plan.Band, (TRect{0, 0, 625, 20}));
    EXPECT_EQ(plan.PageFill, (TRect{1, 21, 624, 236}));
    // First tab selected: no band line to its left.
    EXPECT_EQ(plan.Lines, (std::vector<TPoints>{{{68, 20}, {625, 20}}, {{0, 20}, {0, 236}, {624, 236}, {624, 20}}}));
    // An assertion rather than an expectation, because the loop below indexes three entries.
    ASSERT_EQ(plan.Tabs.size(), 3u);
    // Color is 210, 229, 253 here, yet position 0 is painted 201, 229, 253: the first three top
    // positions have colours of their own, selected or not.
    const TRgb fixed[] = {Rgb(201, 229, 253), Rgb(150, 206, 253), Rgb(100, 183, 253)};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(plan.Tabs[p].Fill, fixed[p]) << p;
        EXPECT_EQ(plan.Tabs[p].Caption, TCaptionStyle::Horizontal);
        EXPECT_EQ(plan.Tabs[p].CaptionColor, p == 0 ? Rgb(255, 0, 0) : Rgb(0, 0, 0));
        EXPECT_EQ(plan.Tabs[p].Text, s.Tabs()[p]);
    }
    // The selected tab's fill goes one row below its rectangle, over row 20 where the band line
    // would run, and so joins the page. It stops one column short on the right, where the outline
    // runs.
    EXPECT_EQ(plan.Tabs[0].FillRect, (TRect{0, 0, 68, 21}));
    EXPECT_EQ(plan.Tabs[0].Outline, (TPoints{{0, 20}, {0, 0}, {68, 0}, {68, 20}}));
    EXPECT_EQ(plan.Tabs[1].FillRect, s.TabRects()[1]);
    EXPECT_TRUE(plan.Tabs[1].Outline.empty());

    s.SetTabIndex(1);
    plan = s.PaintPlan();
    // The band line is split around the selected tab at {70, 0, 174, 20}: one part ends at its
    // left edge 70, the other starts at its last column, 173.
    EXPECT_EQ(plan.Lines.at(0), (TPoints{{0, 20}, {70, 20}}));
    EXPECT_EQ(plan.Lines.at(1), (TPoints{{173, 20}, {625, 20}}));
    EXPECT_EQ(plan.Tabs[1].Fill, fixed[1]);  // the selected top tab keeps its position's colour
    EXPECT_EQ(plan.Tabs[0].CaptionColor, Rgb(0, 0, 0));
    EXPECT_EQ(plan.Tabs[1].CaptionColor, Rgb(255, 0, 0));
}

TEST(TabStripPaint, PaletteTabsOpenToTheRightAndTheLastTabReachesOneRowLower)
{
    TStrip s;
    TStrip::Palette(s);
    s.SetColor(Rgb(232, 242, 235));
    s.SetColorUnselectedTab(Rgb(213, 233, 219));
    TStripPaint plan = s.PaintPlan();
    EXPECT_EQ(plan.Band, (TRect{0, 0, 30, 242}));
    EXPECT_EQ(plan.PageFill, (TRect{31, 1, 654, 241}));
    EXPECT_EQ(plan.Lines, (std::vector<TPoints>{{{30, 119}, {30, 241}}, {{30, 241}, {654, 241}, {654, 0}, {30, 0}, {30, 0}}}));
    // A selected left tab takes Color, unlike a selected top tab among the first three. The
    // unselected one keeps its position's fixed colour and ignores ColorUnselectedTab.
    EXPECT_EQ(plan.Tabs[0].Fill, Rgb(232, 242, 235));
    EXPECT_EQ(plan.Tabs[0].FillRect, (TRect{0, 0, 31, 119}));
    EXPECT_EQ(plan.Tabs[0].Outline, (TPoints{{30, 0}, {0, 0}, {0, 119}, {30, 119}}));
    EXPECT_EQ(plan.Tabs[0].Caption, TCaptionStyle::Rotated);
    EXPECT_EQ(plan.Tabs[1].Fill, Rgb(150, 206, 253));

    s.SetTabIndex(1);
    plan = s.PaintPlan();
    // Tab 0 was filled to 119, one row short of its bottom 120, but the last tab is filled to its
    // full bottom 241. The line beside it still starts at 240.
    EXPECT_EQ(plan.Tabs[1].FillRect, (TRect{0, 121, 31, 241}));
    EXPECT_EQ(plan.Tabs[1].Outline, (TPoints{{30, 121}, {0, 121}, {0, 241}, {30, 241}}));
    EXPECT_EQ(plan.Lines.at(0), (TPoints{{30, 240}, {30, 241}}));
    // The frame's final stretch runs down the band's edge to the selected tab's top. For tab 0
    // that top is the corner itself, which is why the point {30, 0} came twice.
    EXPECT_EQ(plan.Lines.at(1).back(), (TPoint{30, 121}));
    EXPECT_EQ(plan.Tabs[0].Fill, Rgb(201, 229, 253));
}

TEST(TabStripPaint, HiddenTabsLeaveTheLastRectanglesEmpty)
{
    struct Case { int captions; std::vector<int> hidden; std::vector<std::string> shown; };
    const Case cases[] = {
        {3, {1, 2}, {"0"}},
        {4, {1}, {"0", "2", "3"}},
        {5, {1, 2}, {"0", "3", "4"}},
    };
    for (const auto& c : cases) {
        TStrip s;
        std::vector<std::string> captions;
        for (int n = 0; n < c.captions; ++n)
            captions.push_back(std::to_string(n));
        s.SetTabs(captions);
        for (int n : c.hidden)
            s.HideTab(std::uint8_t(n));
        // The plan keeps one entry per caption. Shown tabs fill the first positions, so with 1 and
        // 2 of five hidden, positions 0 to 2 carry "0", "3", "4" and the last two have neither
        // fill nor text.
        const TStripPaint plan = s.PaintPlan();
        ASSERT_EQ(int(plan.Tabs.size()), c.captions);
        for (int p = 0; p < c.captions; ++p) {
            const bool shown = p < int(c.shown.size());
            EXPECT_EQ(plan.Tabs[p].Fill.has_value(), shown) << c.captions << " tabs, position " << p;
            EXPECT_EQ(plan.Tabs[p].Caption != TCaptionStyle::None, shown) << p;
            EXPECT_EQ(plan.Tabs[p].Text, shown ? c.shown[p] : "") << p;
            EXPECT_EQ(plan.Tabs[p].Rect, s.TabRects()[p]);
        }
    }
}

TEST(TabStripPaint, FourthTabsBottomTabsAndNoTabs)
{
    TStrip s;
    s.SetTabs({"a", "b", "c", "d"});
    s.SetColor(Rgb(1, 1, 1));
    s.SetColorUnselectedTab(Rgb(2, 2, 2));
    // Only three positions have fixed colours; from the fourth on, Color and ColorUnselectedTab
    // decide.
    EXPECT_EQ(s.PaintPlan().Tabs[3].Fill, Rgb(2, 2, 2));
    s.SetTabIndex(3);
    EXPECT_EQ(s.PaintPlan().Tabs[3].Fill, Rgb(1, 1, 1));

    // A selected bottom tab is always in Color and opens upward.
    s.SetTabPosition(fpBottom);
    s.SetTabIndex(0);
    const TRect r = s.TabRects()[0];
    const TStripPaint plan = s.PaintPlan();
    EXPECT_EQ(plan.Tabs[0].Fill, Rgb(1, 1, 1));
    // Opening upward means one extra row at the top, over the band line at 193 - 16 - 1 = 176. The
    // strip was given no size, so 289 by 193 are its initial measures.
    EXPECT_EQ(plan.Tabs[0].FillRect, (TRect{r.Left, r.Top - 1, r.Right - 1, r.Bottom}));
    EXPECT_EQ(plan.Lines.at(0), (TPoints{{r.Right - 1, 193 - 16 - 1}, {289, 193 - 16 - 1}}));
    EXPECT_EQ(plan.Band, (TRect{0, 193 - 16, 289, 193}));
    EXPECT_EQ(plan.PageFill, (TRect{1, 1, 288, 193 - 16 - 1}));

    TStrip none;
    const TStripPaint empty = none.PaintPlan();
    EXPECT_FALSE(empty.ParentBackground);
    // Without tabs there is no band, and the frame is one closed line around the whole strip.
    EXPECT_EQ(empty.Lines, (std::vector<TPoints>{{{0, 0}, {288, 0}, {288, 192}, {0, 192}, {0, 0}}}));
    EXPECT_TRUE(empty.Tabs.empty());
}

TEST(TabStripPaint, ADisabledStripMarksItsSelectedTabDifferently)
{
    TStrip s;
    TStrip::ProgramPages(s);
    s.SetColorUnselectedTab(Rgb(5, 6, 7));
    s.SetColorBorder(Rgb(8, 9, 10));
    s.SetEnabled(false);
    TStripPaint plan = s.PaintPlan();
    // Being disabled shows on the selected tab only; the others keep their normal style and black
    // text.
    EXPECT_EQ(plan.Tabs[0].Caption, TCaptionStyle::DisabledText);
    EXPECT_EQ(plan.Tabs[0].CaptionColor, Rgb(5, 6, 7));
    EXPECT_EQ(plan.Tabs[1].Caption, TCaptionStyle::Horizontal);
    EXPECT_EQ(plan.Tabs[1].CaptionColor, Rgb(0, 0, 0));

    s.SetTabPosition(fpLeft);
    plan = s.PaintPlan();
    EXPECT_EQ(plan.Tabs[0].Caption, TCaptionStyle::Ellipse);
    EXPECT_EQ(plan.Tabs[0].CaptionColor, Rgb(8, 9, 10));
    EXPECT_EQ(plan.Tabs[1].Caption, TCaptionStyle::Rotated);
}

TEST(TabStripPaint, LinesLeaveOutTheirLastPoint)
{
    // Each segment covers its first point and not its last, so a corner is drawn once, by the
    // segment that leaves it. Going up from 236 to 20 therefore covers rows 21 to 236.
    EXPECT_EQ(PolylinePixels({{0, 20}, {0, 236}, {624, 236}, {624, 20}}),
              (std::vector<TRect>{{0, 20, 1, 236}, {0, 236, 624, 237}, {624, 21, 625, 237}}));
    // A segment of no length gives no rectangle, so a repeated point adds nothing.
    EXPECT_EQ(PolylinePixels({{30, 5}, {0, 5}, {0, 5}}), (std::vector<TRect>{{1, 5, 31, 6}}));
}

TEST(TabStripPaint, CaptionsAreCentredWithTruncatedHalves)
{
    // Halves are cut toward zero, also when the text is larger than its tab: (10 - 15) / 2 gives
    // -2 and x = 8, where rounding down would give 7.
    EXPECT_EQ(HorizontalCaptionOrigin({0, 0, 69, 20}, 49, 15), (TPoint{10, 2}));
    EXPECT_EQ(HorizontalCaptionOrigin({10, 0, 20, 20}, 15, 25), (TPoint{8, -2}));
    // Rotated: x from X to X + height, y from Y - width to Y.
    EXPECT_EQ(RotatedCaptionOrigin({0, 0, 30, 120}, 35, 15), (TPoint{7, 78}));
    // The vertical origin is counted back from the bottom: 241 - (120 - 56) / 2 = 209. In the case
    // above, 42.5 is cut to 42 and gives 120 - 42 = 78.
    EXPECT_EQ(RotatedCaptionOrigin({0, 121, 30, 241}, 56, 15), (TPoint{7, 209}));
}

}  // namespace
}  // namespace Mendrova
