#pragma once
// The editor's shared declarations: cell codes, the palette, the pictures a cell can show, the
// program pages and their run-time names, the value texts and the placement of value labels.

#include <array>
#include <cstdint>
#include <string>

namespace Mendrova {

// ---------------------------------------------------------------------------------------------
// Cell codes

// The 32-bit code of a palette icon or a grid cell: bits 0-3 index, 4-7 kind, 8-15 value,
// 16-23 time-setting number.
using TCellTag = std::int32_t;

inline constexpr TCellTag EmptyCell = 0;
inline constexpr TCellTag BlockedCell = 0x0FFFFFFF;

enum class TCommandKind : std::uint8_t {
    None = 0,
    Motion = 1,       // index 0 Go, 1 Left turn, 2 Right turn, 3 the fourth motion
    Time = 2,         // index = time setting 0..8
    Sensor = 3,       // index = TSensorCondition
    RepeatEnd = 4,
    RepeatStart = 5,
    CallSub1 = 6,
    CallSub2 = 7,
    Touch = 8,
    // BlockedCell reads as kind 15, which is no command.
};

// Indices of the optical-sensor tests, and the parameter byte the vehicle receives.
enum class TSensorCondition : std::uint8_t {
    BothWhite = 0,
    OneWhite = 1,
    BothBlack = 2,
    OneBlack = 3,
    LeftWhite = 4,
    LeftBlack = 5,
    RightWhite = 6,
    RightBlack = 7,
    Calibrate = 8,
};

constexpr TCommandKind KindOf(TCellTag tag) { return TCommandKind((tag >> 4) & 15); }
constexpr int IndexOf(TCellTag tag) { return tag & 15; }
constexpr int ValueOf(TCellTag tag) { return (tag >> 8) & 255; }
constexpr int SettingOf(TCellTag tag) { return (tag >> 16) & 255; }
constexpr bool HasKind(TCellTag tag, TCommandKind kind) { return KindOf(tag) == kind; }
constexpr bool IsCalibration(TCellTag tag)
{
    return HasKind(tag, TCommandKind::Sensor) && IndexOf(tag) == int(TSensorCondition::Calibrate);
}

// ---------------------------------------------------------------------------------------------
// Geometry

// A rectangle as Windows writes it: right and bottom lie outside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // The test of PtInRect: left <= x < right and top <= y < bottom.
    constexpr bool Contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
    constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
    int X = 0, Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width = 0, Height = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

constexpr TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// ---------------------------------------------------------------------------------------------
// Pictures

// A picture is named by the component of the window's design that holds it; cells show copies.
// The numbers are those of the FlatImage components.
enum class TPicture : std::uint8_t {
    None = 0,
    // 1..27 are the palette icons: PaletteIconPicture(n) is the picture of FlatImage<n>.
    FlatImage30 = 30,  // row header of the condition row: Time and Optical sensor
    FlatImage32 = 32,  // empty action or condition cell
    FlatImage33 = 33,  // empty top cell
    FlatImage35 = 35,  // the small repeat-end marker
    FlatImage36 = 36,  // top-row header of Subroutine 1
    FlatImage37 = 37,  // sensor target (FlatImage38 shows the same picture)
    FlatImage39 = 39,  // the small repeat-start marker
    FlatImage40 = 40,  // blocked action or condition cell
    FlatImage41 = 41,  // blocked top cell
    FlatImage42 = 42,  // top-row header of the Routine
    FlatImage43 = 43,  // action-row header of the Routine
    FlatImage44 = 44,  // action-row header of the subroutine pages
    FlatImage45 = 45,  // top-row header of Subroutine 2
    FlatImage46 = 46,  // the patch over the Routine's end slot
};

constexpr TPicture PaletteIconPicture(int number) { return TPicture(number); }  // 1..27
constexpr bool IsPaletteIcon(TPicture picture) { return int(picture) >= 1 && int(picture) <= 27; }

TSize PictureSize(TPicture picture);

// ---------------------------------------------------------------------------------------------
// The palette

inline constexpr int PaletteIconCount = 27;
inline constexpr int TimeSettingCount = 9;
inline constexpr int SensorConditionCount = 9;
inline constexpr int MotionCount = 4;

enum class TPalettePage : std::uint8_t { Basic = 0, Advanced = 1 };

struct TPaletteIcon {
    int Number;         // n of FlatImage<n>
    TPalettePage Page;  // FlatPanel1 (Basic) or FlatPanel2 (Advanced)
    int Left, Top;      // within the palette page
    TCellTag Tag;       // set once at start-up and never changed
};

constexpr TCellTag TimeIconTag(int setting)
{
    return setting * 65536 + 10 * (setting + 1) * 256 + 0x20 + setting;
}
inline constexpr int DefaultCycleCount = 5;
inline constexpr TCellTag RepeatEndIconTag = DefaultCycleCount * 256 + 0x40;  // 0x540
inline constexpr TCellTag RepeatStartTag = 0x50;

constexpr int DefaultTimeSetting(int setting) { return 10 * (setting + 1); }

// The 27 icons in the order of their numbers: FlatImage1 is PaletteIcons[0].
extern const std::array<TPaletteIcon, PaletteIconCount> PaletteIcons;
const TPaletteIcon& PaletteIcon(int number);

// The icon numbers the editor reaches through its palette references.
constexpr int MotionIconNumber(int motion) { return 1 + motion; }      // FlatImage1..4
constexpr int TimeIconNumber(int setting) { return 5 + setting; }      // FlatImage5..13
constexpr int SensorIconNumber(int condition) { return 14 + condition; }  // FlatImage14..22
inline constexpr int RepeatEndIconNumber = 23;
inline constexpr int RepeatStartIconNumber = 24;
inline constexpr int Sub2IconNumber = 25;
inline constexpr int Sub1IconNumber = 26;
inline constexpr int TouchIconNumber = 27;
inline constexpr int CalibrationIconNumber = SensorIconNumber(int(TSensorCondition::Calibrate));

// The value labels of the palette: Label73..Label81 hold the time settings, Label154 the cycles.
constexpr int TimeLabelNumber(int setting) { return 73 + setting; }
inline constexpr int CycleLabelNumber = 154;
inline constexpr int PaletteLabelHeight = 13;

// ---------------------------------------------------------------------------------------------
// Value texts

// A time in tenths of a second, as "%3.1f" of tenths / 10: 10 gives "1.0", 255 gives "25.5".
std::string TimeText(int tenths);
// A cycle count as "%.3d": 5 gives "005".
std::string CycleText(int count);

// ---------------------------------------------------------------------------------------------
// Program pages

inline constexpr int PageCount = 3;
inline constexpr int RoutinePage = 0;
inline constexpr int MaxColumnCount = 24;
inline constexpr int MaxTopSlotCount = 25;
inline constexpr int EndSlot = 24;  // the Routine's top slot after column 23

constexpr int ColumnCount(int page) { return page == RoutinePage ? 24 : 8; }
// Top-row places: the Routine has its end slot beyond the last column.
constexpr int TopSlotCount(int page) { return page == RoutinePage ? 25 : 8; }
// Only the Routine shows its top row: the repeat markers live there alone.
constexpr bool TopRowShown(int page) { return page == RoutinePage; }

enum class TRow : std::uint8_t { Top = 1, Action = 2, Condition = 3 };

// Prefixes of the run-time names: prefix, then page, then index, all in decimal.
enum class TGridPrefix { TopCell, ActionCell, ConditionCell, ValueLabel, NumberLabel };
std::string GridName(TGridPrefix prefix, int page, int index);
const char* GridPrefixText(TGridPrefix prefix);

// ---------------------------------------------------------------------------------------------
// Placement of value labels

// The rule that places every value label against its picture: right-justified,
// 31 + widthChange wide, its left edge 4 pixels left of the image, its bottom
// 2 - shift pixels above the image's bottom.
TRect PlaceValueLabel(const TRect& image, int labelHeight, int widthChange, int shift);

}  // namespace Mendrova
