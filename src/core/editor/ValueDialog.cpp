/*
 * Converts a dialog value to three digits and back, so that a step on one digit is checked against
 * the range of the whole value.
 */
#include "core/editor/ValueDialog.h"

#include <algorithm>

namespace Mendrova {

TDigits SplitValue(std::int32_t value)
{
    return {value / 100, value / 10 % 10, value % 10};
}

std::int32_t ComposeValue(const TDigits& digits)
{
    // Wide enough for the hundreds of any 32-bit value plus a stepped units digit.
    const std::int64_t value = std::int64_t(digits[HundredsDigit]) * 100 + std::int64_t(digits[TensDigit]) * 10 + digits[UnitsDigit];
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void TValueDigits::Open(std::int32_t value)
{
    FDigits = SplitValue(FRange.Split == TDigitSplit::LowByte ? std::int32_t(std::uint32_t(value) & 0xFFu) : value);
}

void TValueDigits::StepDigit(int Position, std::int32_t Delta, std::int32_t& Digit)
{
    if (Position < 0 || Position >= DigitCount)
        return;
    Digit = std::int32_t(std::clamp<std::int64_t>(std::int64_t(Digit) + Delta, 0, 9));
    TDigits composed = FDigits;
    composed[std::size_t(Position)] = Digit;
    // The range clamp can change all three digits: with a maximum of 255, stepping the hundreds of
    // 250 gives 350, stored as 2, 5, 5. Digit still holds 3, so callers have to read Digits()
    // again.
    FDigits = SplitValue(std::clamp(ComposeValue(composed), FRange.Min, FRange.Max));
}

}  // namespace Mendrova
