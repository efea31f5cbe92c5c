#pragma once
// The two value dialogs: a time setting in tenths of a second and the cycle count, each edited as
// three digits that the user steps one at a time. Both share the digit logic; they differ in the
// range a step clamps to, in how a value opens, and in their fixed design.

#include <array>
#include <cstdint>

#include "core/editor/DataType.h"

namespace Mendrova {

enum class TDigitSplit : std::uint8_t {
    LowByte,  // the time dialog opens on the low 8 bits of its value, as the vehicle sees it
    Whole,    // the cycle dialog opens on the whole signed value, unclamped
};

struct TValueRange {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    TDigitSplit Split = TDigitSplit::Whole;
};

inline constexpr TValueRange TimeValueRange{5, 255, TDigitSplit::LowByte};
inline constexpr TValueRange CycleValueRange{1, 255, TDigitSplit::Whole};

// Panel positions, as the button handlers pass them.
inline constexpr int HundredsDigit = 0;
inline constexpr int TensDigit = 1;
inline constexpr int UnitsDigit = 2;
inline constexpr int DigitCount = 3;

using TDigits = std::array<std::int32_t, DigitCount>;  // hundreds, tens, units

// Truncating division, so the remainders take the value's sign; hundreds may have more than one
// digit (1000 gives 10, 0, 0).
TDigits SplitValue(std::int32_t value);
// hundreds x 100 + tens x 10 + units; digits that came from SplitValue give its value back.
std::int32_t ComposeValue(const TDigits& digits);

// The digits of one open dialog.
class TValueDigits {
public:
    explicit TValueDigits(TValueRange range) : FRange(range) {}

    // The digits shown at opening.
    void Open(std::int32_t value);
    // Steps Digit, the caller's copy of the digit at Position, by Delta without carry (0 to 9),
    // composes the value from it and the other two digits, clamps it to the range and splits it
    // back into all three digits.
    void StepDigit(int Position, std::int32_t Delta, std::int32_t& Digit);

    const TDigits& Digits() const { return FDigits; }
    std::int32_t Value() const { return ComposeValue(FDigits); }
    TValueRange Range() const { return FRange; }

private:
    TValueRange FRange;
    TDigits FDigits{};
};

// ---------------------------------------------------------------------------------------------
// The fixed design of both dialogs, in client coordinates.

inline constexpr TSize ValueDialogClientSize{298, 298};
inline constexpr TSize StepButtonSize{33, 33};
inline constexpr TPoint PlusButtonPosition{0, 0};   // in its panel
inline constexpr TPoint MinusButtonPosition{0, 96}; // in its panel
inline constexpr int TitleFontHeight = 21;
inline constexpr int DigitFontHeight = 16;

struct TDigitPanelDesign {
    const char* Name;
    TRect Bounds;
    const char* PlusName;   // adds 1 to the digit
    const char* MinusName;  // takes 1 from it
};

struct TValueDialogDesign {
    TValueRange Range;
    const char* Title;  // empty: the caller gives the title
    TRect TitleBounds;
    const char* UnitCaption;
    int UnitFontHeight;
    TPoint UnitPosition;  // the unit label takes the size of its caption
    std::array<TDigitPanelDesign, DigitCount> Panels;
    const char* PointName;  // empty: no decimal point
    TRect PointBounds;
    const char* OkName;
    TRect OkBounds;
    const char* CancelName;
    TRect CancelBounds;
};

inline constexpr TValueDialogDesign TimeDialogDesign{
    TimeValueRange,
    "",
    Bounds(9, 9, 281, 21),
    "Sec.",
    15,
    {201, 169},
    {{{"FlatPanel4", Bounds(72, 79, 33, 129), "FlatSpeedButton1", "FlatSpeedButton2"},
      {"FlatPanel5", Bounds(112, 79, 33, 129), "FlatSpeedButton3", "FlatSpeedButton4"},
      {"FlatPanel6", Bounds(160, 79, 33, 129), "FlatSpeedButton5", "FlatSpeedButton6"}}},
    "Shape1",
    Bounds(149, 167, 8, 8),
    "FlatSpeedButton8",
    Bounds(32, 232, 98, 31),
    "FlatSpeedButton7",
    Bounds(168, 232, 98, 31),
};

inline constexpr TValueDialogDesign CycleDialogDesign{
    CycleValueRange,
    "Cycle setting",
    Bounds(9, 9, 272, 21),
    "Cycles",
    19,
    {209, 177},
    {{{"FlatPanel7", Bounds(72, 87, 33, 129), "FlatSpeedButton7", "FlatSpeedButton8"},
      {"FlatPanel8", Bounds(116, 87, 33, 129), "FlatSpeedButton9", "FlatSpeedButton10"},
      {"FlatPanel9", Bounds(160, 87, 33, 129), "FlatSpeedButton11", "FlatSpeedButton12"}}},
    "",
    {},
    "FlatSpeedButton1",
    Bounds(32, 240, 98, 31),
    "FlatSpeedButton2",
    Bounds(168, 240, 98, 31),
};

}  // namespace Mendrova
