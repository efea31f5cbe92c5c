/*
 * Holds the palette's fixed table and the small rules that derive picture sizes, value texts,
 * component names and label positions. The table is built from constexpr helpers that work out
 * each icon's place and code from its number. The functions keep no state, so they can be called
 * in any order.
 */
#include "core/editor/DataType.h"

#include "core/editor/Format.h"

namespace Mendrova {

namespace {

constexpr TPaletteIcon Icon(int number, TPalettePage page, int left, int top, TCellTag tag)
{
    return {number, page, left, top, tag};
}

constexpr TPaletteIcon SensorIcon(int condition)
{
    // Lays the nine tests out in rows of three, 64 pixels apart. Condition 5 is in column 2, row
    // 1: left 512, top 104, code 0x35.
    return Icon(SensorIconNumber(condition), TPalettePage::Basic, 384 + 64 * (condition % 3),
                40 + 64 * (condition / 3), 0x30 + condition);
}

constexpr TPaletteIcon TimeIcon(int setting, int left, int top)
{
    // The code carries the default time as well: setting 2 gives 0x21E22, that is setting 2, value
    // 30 tenths, kind 2, index 2.
    return Icon(TimeIconNumber(setting), TPalettePage::Basic, left, top, TimeIconTag(setting));
}

}  // namespace

// An entry's position must be its number less one, because PaletteIcon looks it up by position.
// Icon 25 calls Subroutine 2 and icon 26 Subroutine 1.
const std::array<TPaletteIcon, PaletteIconCount> PaletteIcons = {{
    Icon(1, TPalettePage::Basic, 72, 40, 0x10),
    Icon(2, TPalettePage::Basic, 24, 104, 0x11),
    Icon(3, TPalettePage::Basic, 120, 104, 0x12),
    Icon(4, TPalettePage::Basic, 72, 168, 0x13),
    TimeIcon(0, 192, 40), TimeIcon(1, 256, 40), TimeIcon(2, 320, 40),
    TimeIcon(3, 192, 104), TimeIcon(4, 256, 104), TimeIcon(5, 320, 104),
    TimeIcon(6, 192, 168), TimeIcon(7, 256, 168), TimeIcon(8, 320, 168),
    SensorIcon(0), SensorIcon(1), SensorIcon(2),
    SensorIcon(3), SensorIcon(4), SensorIcon(5),
    SensorIcon(6), SensorIcon(7), SensorIcon(8),
    Icon(23, TPalettePage::Advanced, 152, 87, RepeatEndIconTag),
    Icon(24, TPalettePage::Advanced, 72, 87, RepeatStartTag),
    Icon(25, TPalettePage::Advanced, 346, 87, 0x70),
    Icon(26, TPalettePage::Advanced, 258, 87, 0x60),
    Icon(27, TPalettePage::Advanced, 453, 87, 0x80),
}};

// Numbers start at 1; 0 or 28 throws std::out_of_range.
const TPaletteIcon& PaletteIcon(int number) { return PaletteIcons.at(number - 1); }

TSize PictureSize(TPicture picture)
{
    // Palette pictures have no enumerators of their own, so they are recognised by range before
    // the switch.
    if (IsPaletteIcon(picture))
        return {55, 55};
    switch (picture) {
    case TPicture::FlatImage32:
    case TPicture::FlatImage40: return {57, 56};
    case TPicture::FlatImage33:
    case TPicture::FlatImage41: return {29, 28};
    case TPicture::FlatImage35: return {28, 28};
    case TPicture::FlatImage39:
    case TPicture::FlatImage36:
    case TPicture::FlatImage45: return {30, 30};
    case TPicture::FlatImage42: return {29, 29};
    case TPicture::FlatImage30:
    case TPicture::FlatImage43: return {29, 57};
    case TPicture::FlatImage44: return {29, 58};
    case TPicture::FlatImage46: return {31, 30};
    case TPicture::FlatImage37: return {110, 109};
    case TPicture::None: break;
    }
    // Reached for None and for numbers without a case.
    return {0, 0};
}

// Dividing by 10.0 rather than 10 keeps the tenth: 255 gives 25.5.
std::string TimeText(int tenths) { return FormatFixed(tenths / 10.0, 3, 1); }

std::string CycleText(int count) { return FormatDigits(count, 3); }

const char* GridPrefixText(TGridPrefix prefix)
{
    switch (prefix) {
    case TGridPrefix::TopCell: return "QrkImg1";
    case TGridPrefix::ActionCell: return "QrkImg2";
    case TGridPrefix::ConditionCell: return "QrkImg3";
    case TGridPrefix::ValueLabel: return "QrkLbl1";
    case TGridPrefix::NumberLabel: return "QrkLbl2";
    }
    return "";
}

std::string GridName(TGridPrefix prefix, int page, int index)
{
    // The page is a single digit and the prefixes are equally long, so names stay distinct: the
    // action cell of page 1, index 12 is QrkImg2112.
    return GridPrefixText(prefix) + std::to_string(page) + std::to_string(index);
}

TRect PlaceValueLabel(const TRect& image, int labelHeight, int widthChange, int shift)
{
    // For an image from 100 to 156 and a label 13 high, shift 0 gives top 141 and bottom 154.
    // Shift -3 raises it to 138, so a negative shift moves the label up.
    const int top = image.Top + image.Height() - labelHeight - 2 + shift;
    return Bounds(image.Left - 4, top, 31 + widthChange, labelHeight);
}

}  // namespace Mendrova
