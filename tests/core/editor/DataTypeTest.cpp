/*
 * Checks the values that the editor's core derives by fixed rules: packed cell tags, the palette's
 * icon table, the texts of times and cycles, grid component names and label rectangles. Expected
 * results are written out as literals, so a change to a rule shows up here even when the code
 * stays consistent with itself. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/editor/DataType.h"
#include "core/editor/Format.h"

namespace Mendrova {
namespace {

TEST(CellTag, FieldsDecodeBitByBit)
{
    struct Case { TCellTag tag; int kind, index, value, setting; };
    // From the low end a tag holds the index in bits 0 to 3, the kind in bits 4 to 7, the value in
    // bits 8 to 15 and the setting in bits 16 to 23. TimeIconTag(8) is 0x85A28: setting 8, value
    // 0x5A or 90, kind 2, index 8.
    const Case cases[] = {
        {BlockedCell, 15, 15, 255, 255},
        {EmptyCell, 0, 0, 0, 0},
        {0x10, 1, 0, 0, 0},
        {TimeIconTag(0), 2, 0, 10, 0},
        {TimeIconTag(8), 2, 8, 90, 8},
        {RepeatEndIconTag, 4, 0, 5, 0},
        {0x38, 3, 8, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(int(KindOf(c.tag)), c.kind) << std::hex << c.tag;
        EXPECT_EQ(IndexOf(c.tag), c.index) << std::hex << c.tag;
        EXPECT_EQ(ValueOf(c.tag), c.value) << std::hex << c.tag;
        EXPECT_EQ(SettingOf(c.tag), c.setting) << std::hex << c.tag;
    }
    // The low byte of BlockedCell is 0xFF, which contains every bit of 0x38, so testing for set
    // bits alone would wrongly accept it.
    EXPECT_TRUE(IsCalibration(0x38));
    EXPECT_FALSE(IsCalibration(BlockedCell));
}

TEST(Palette, EveryIconHasItsCodeAndPlace)
{
    // Time setting i: its number in bits 16 to 23, its start time 1.0 s to 9.0 s in tenths in bits
    // 8 to 15, kind 2 and index i.
    const TCellTag timeTags[TimeSettingCount] = {0x00000A20, 0x00011421, 0x00021E22, 0x00032823, 0x00043224,
                                                 0x00053C25, 0x00064626, 0x00075027, 0x00085A28};
    for (int i = 0; i < TimeSettingCount; ++i) {
        EXPECT_EQ(TimeIconTag(i), timeTags[i]) << i;
        // Time settings count from 0 but icon numbers do not: setting 0 is icon 5 and setting 8 is
        // icon 13.
        EXPECT_EQ(PaletteIcon(TimeIconNumber(i)).Tag, timeTags[i]) << i;
    }
    EXPECT_EQ(RepeatEndIconTag, 0x540);
    const TCellTag sensorTags[SensorConditionCount] = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38};
    for (int n = 0; n < SensorConditionCount; ++n)
        EXPECT_EQ(PaletteIcon(SensorIconNumber(n)).Tag, sensorTags[n]) << n;

    struct Place { int number; TPalettePage page; int left, top; TCellTag tag; };
    const Place places[] = {
        {1, TPalettePage::Basic, 72, 40, 0x10},      {2, TPalettePage::Basic, 24, 104, 0x11},
        {3, TPalettePage::Basic, 120, 104, 0x12},    {4, TPalettePage::Basic, 72, 168, 0x13},
        {5, TPalettePage::Basic, 192, 40, 0xA20},    {13, TPalettePage::Basic, 320, 168, 0x85A28},
        {14, TPalettePage::Basic, 384, 40, 0x30},    {16, TPalettePage::Basic, 512, 40, 0x32},
        {17, TPalettePage::Basic, 384, 104, 0x33},   {22, TPalettePage::Basic, 512, 168, 0x38},
        {23, TPalettePage::Advanced, 152, 87, 0x540}, {24, TPalettePage::Advanced, 72, 87, 0x50},
        {25, TPalettePage::Advanced, 346, 87, 0x70},  {26, TPalettePage::Advanced, 258, 87, 0x60},
        {27, TPalettePage::Advanced, 453, 87, 0x80},
    };
    for (const auto& p : places) {
        const TPaletteIcon& icon = PaletteIcon(p.number);
        EXPECT_EQ(icon.Number, p.number);
        EXPECT_EQ(icon.Page, p.page) << p.number;
        EXPECT_EQ(icon.Left, p.left) << p.number;
        EXPECT_EQ(icon.Top, p.top) << p.number;
        EXPECT_EQ(icon.Tag, p.tag) << p.number;
    }
}

TEST(ValueTexts, UseTheFullStopAndThePrintfWidths)
{
    EXPECT_EQ(TimeText(10), "1.0");
    EXPECT_EQ(TimeText(5), "0.5");
    EXPECT_EQ(TimeText(255), "25.5");
    EXPECT_EQ(TimeText(1000), "100.0");
    EXPECT_EQ(TimeText(0), "0.0");
    // The whole part of -5 tenths is zero, so the sign has to be kept separately from it.
    EXPECT_EQ(TimeText(-5), "-0.5");
    EXPECT_EQ(CycleText(5), "005");
    EXPECT_EQ(CycleText(255), "255");
    EXPECT_EQ(CycleText(1000), "1000");
    // The sign comes on top of the three digits; a total width of three would give "-05".
    EXPECT_EQ(CycleText(-5), "-005");
    EXPECT_EQ(FormatFixed(2.5, 6, 2), "  2.50");
    EXPECT_EQ(FormatDigits(7, 2), "07");
}

TEST(GridNames, PrefixPageAndIndexInDecimal)
{
    // The page digit follows the prefix and the index is not padded: "QrkImg1", page 0, index 24.
    EXPECT_EQ(GridName(TGridPrefix::TopCell, 0, 24), "QrkImg1024");
    EXPECT_EQ(GridName(TGridPrefix::ActionCell, 0, 10), "QrkImg2010");
    EXPECT_EQ(GridName(TGridPrefix::ValueLabel, 1, 7), "QrkLbl117");
    EXPECT_EQ(GridName(TGridPrefix::ValueLabel, 2, 3), "QrkLbl123");
    EXPECT_EQ(GridName(TGridPrefix::NumberLabel, 2, 0), "QrkLbl220");
}

TEST(PlaceValueLabel, RightJustifiedAgainstTheImage)
{
    // A time icon: 31 wide, 40 below the icon's top for a 13-pixel label.
    EXPECT_EQ(PlaceValueLabel(Bounds(192, 40, 55, 55), 13, 0, 0), Bounds(188, 80, 31, 13));
    // The cycle label sits 9 pixels higher.
    EXPECT_EQ(PlaceValueLabel(Bounds(152, 87, 55, 55), 13, 0, -9), Bounds(148, 118, 31, 13));
    // A grid value label: 28 wide, its bottom 3 above the condition cell's bottom (170).
    const TRect grid = PlaceValueLabel(Bounds(31, 114, 57, 56), 12, -3, -1);
    // The left edge stays 4 left of the image (31 - 4), as in the cases above, while the -3
    // narrows the label from 31 to 28.
    EXPECT_EQ(grid.Left, 27);
    EXPECT_EQ(grid.Width(), 28);
    EXPECT_EQ(grid.Bottom, 167);
}

}  // namespace
}  // namespace Mendrova
