/*
 * Checks how a dialog's value is split into hundreds, tens and units, and how stepping one digit
 * changes it. Each test opens a TValueDigits on a range and reads its digits or value back; the
 * later tests step single digits in between. Open takes a value as it comes, even one outside the
 * range, while StepDigit limits first the digit and then the whole value.
 */
#include <climits>

#include <gtest/gtest.h>

#include "core/editor/ValueDialog.h"

namespace Mendrova {
namespace {

const char* NameOf(const TValueRange& range) { return range.Split == TDigitSplit::LowByte ? "time" : "cycle"; }

TEST(ValueDigits, OpenSplitsAsEachDialogShowsIt)
{
    struct Case { TValueRange range; std::int32_t value; TDigits digits; std::int32_t ok; };
    // A count is split by division that rounds towards zero, so a negative one has negative
    // digits: -123 gives -1, -2, -3. The hundreds digit takes the rest, as in 1000 giving 10, 0,
    // 0, so Value can put the number together again without loss.
    const Case cases[] = {
        {TimeValueRange, 10, {0, 1, 0}, 10},
        {TimeValueRange, 255, {2, 5, 5}, 255},
        {TimeValueRange, 300, {0, 4, 4}, 44},     // only the low 8 bits
        {TimeValueRange, -1, {2, 5, 5}, 255},
        {TimeValueRange, 0, {0, 0, 0}, 0},        // not clamped at opening
        {CycleValueRange, 5, {0, 0, 5}, 5},
        {CycleValueRange, 1000, {10, 0, 0}, 1000},
        {CycleValueRange, 300, {3, 0, 0}, 300},
        {CycleValueRange, 0, {0, 0, 0}, 0},
        {CycleValueRange, -123, {-1, -2, -3}, -123},
        {CycleValueRange, INT32_MAX, {21474836, 4, 7}, INT32_MAX},
        {CycleValueRange, INT32_MIN, {-21474836, -4, -8}, INT32_MIN},
    };
    for (const auto& c : cases) {
        TValueDigits digits(c.range);
        digits.Open(c.value);
        EXPECT_EQ(digits.Digits(), c.digits) << NameOf(c.range) << " " << c.value;
        EXPECT_EQ(digits.Value(), c.ok) << NameOf(c.range) << " " << c.value;
    }
}

TEST(ValueDigits, OkWithoutAStepGivesBackEveryValueInRange)
{
    for (const TValueRange range : {TimeValueRange, CycleValueRange})
        for (std::int32_t value = range.Min; value <= range.Max; ++value) {
            TValueDigits digits(range);
            digits.Open(value);
            ASSERT_EQ(digits.Value(), value) << NameOf(range);
        }
}

TEST(ValueDigits, StepClampsTheDigitAndTheValue)
{
    struct Case { TValueRange range; std::int32_t value; int position; std::int32_t delta; TDigits digits; std::int32_t digit; };
    // Here digits is what the object holds after the step, and digit is what the caller gets back.
    // They differ when the value is clamped: 255 with tens +1 returns 6, but 265 is too large, so
    // the object holds 2, 5, 5. For INT32_MAX with units +1 the sum is 2147483648, one more than a
    // signed 32-bit number holds; it must still clamp to 255 and not wrap to a negative number,
    // which would end at 1.
    const Case cases[] = {
        // 0 is raised to the smallest value, which changes the units digit too.
        {TimeValueRange, 10, TensDigit, -1, {0, 0, 5}, 0},
        {TimeValueRange, 255, HundredsDigit, +1, {2, 5, 5}, 3},
        {TimeValueRange, 255, TensDigit, +1, {2, 5, 5}, 6},
        {TimeValueRange, 255, UnitsDigit, +1, {2, 5, 5}, 6},
        // A digit neither wraps nor carries.
        {TimeValueRange, 29, UnitsDigit, +1, {0, 2, 9}, 9},
        {TimeValueRange, 90, TensDigit, +1, {0, 9, 0}, 9},
        {TimeValueRange, 105, TensDigit, -1, {1, 0, 5}, 0},
        {TimeValueRange, 20, UnitsDigit, -1, {0, 2, 0}, 0},
        {CycleValueRange, 29, UnitsDigit, +1, {0, 2, 9}, 9},
        {CycleValueRange, 10, UnitsDigit, -1, {0, 1, 0}, 0},
        {TimeValueRange, 199, HundredsDigit, +1, {2, 5, 5}, 2},
        {CycleValueRange, 199, HundredsDigit, +1, {2, 5, 5}, 2},
        {TimeValueRange, 123, TensDigit, +1, {1, 3, 3}, 3},
        {TimeValueRange, 123, HundredsDigit, -1, {0, 2, 3}, 0},
        {CycleValueRange, 100, HundredsDigit, -1, {0, 0, 1}, 0},
        {CycleValueRange, 1, UnitsDigit, -1, {0, 0, 1}, 0},
        {CycleValueRange, 5, UnitsDigit, +1, {0, 0, 6}, 6},
        // A time above 255 steps from its low 8 bits: 300 shows 44.
        {TimeValueRange, 300, UnitsDigit, +1, {0, 4, 5}, 5},
        // Counts from a program file: the hundreds digit clamps to 9, the value to the range.
        {CycleValueRange, 1000, HundredsDigit, +1, {2, 5, 5}, 9},
        {CycleValueRange, 1000, HundredsDigit, -1, {2, 5, 5}, 9},
        {CycleValueRange, 1000, TensDigit, +1, {2, 5, 5}, 1},
        {CycleValueRange, 1000, TensDigit, -1, {2, 5, 5}, 0},
        {CycleValueRange, 1000, UnitsDigit, +1, {2, 5, 5}, 1},
        {CycleValueRange, 1000, UnitsDigit, -1, {2, 5, 5}, 0},
        {CycleValueRange, INT32_MAX, UnitsDigit, +1, {2, 5, 5}, 8},
        {CycleValueRange, INT32_MIN, HundredsDigit, -1, {0, 0, 1}, 0},
        {CycleValueRange, -123, UnitsDigit, +1, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        TValueDigits digits(c.range);
        digits.Open(c.value);
        // The variable goes in holding the digit as opened and comes back holding the stepped
        // digit, limited to 0 to 9 but not adjusted to the clamped value.
        std::int32_t digit = digits.Digits()[std::size_t(c.position)];
        digits.StepDigit(c.position, c.delta, digit);
        EXPECT_EQ(digits.Digits(), c.digits) << NameOf(c.range) << " " << c.value << " position " << c.position << " delta " << c.delta;
        EXPECT_EQ(digit, c.digit) << NameOf(c.range) << " " << c.value << " position " << c.position << " delta " << c.delta;
    }
}

TEST(ValueDigits, StepsFollowOneAnother)
{
    // One object goes through the steps, so each row starts from what the row before left. The
    // first step takes 10 to 0, which is raised to 5, and that 5 stays: the next step gives 15,
    // not 10.
    TValueDigits digits(TimeValueRange);
    digits.Open(10);
    const struct { int position; std::int32_t delta; std::int32_t value; } steps[] = {
        {TensDigit, -1, 5}, {TensDigit, +1, 15}, {HundredsDigit, +1, 115}, {HundredsDigit, +1, 215},
        {TensDigit, +1, 225}, {TensDigit, +1, 235}, {TensDigit, +1, 245}, {TensDigit, +1, 255},
        {UnitsDigit, -1, 254}, {HundredsDigit, -1, 154},
    };
    for (const auto& s : steps) {
        std::int32_t digit = digits.Digits()[std::size_t(s.position)];
        digits.StepDigit(s.position, s.delta, digit);
        EXPECT_EQ(digits.Value(), s.value) << "position " << s.position << " delta " << s.delta;
    }
    // No panel there: nothing changes.
    std::int32_t digit = 0;
    digits.StepDigit(DigitCount, +1, digit);
    EXPECT_EQ(digits.Value(), 154);
    EXPECT_EQ(digit, 0);
}

}  // namespace
}  // namespace Mendrova
