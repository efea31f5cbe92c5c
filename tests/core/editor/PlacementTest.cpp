/*
 * Checks which codes a cell of the grid accepts and what a drop changes around it. The Admission
 * tests write tags straight into the cells and ask Admits, whose answer depends on the code, the
 * page and row, the tags already in the grid and whether the calibration is in place. The
 * DropEffect tests go through a real drag, so a code must be admitted before its effects can be
 * seen, and then look at the other cells of the column and its value label.
 */
#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

// The high digit is the kind and the low digit the index. Calibrate, BothBlack and RightBlack
// share kind 3 and differ by index alone, 8 against 2 and 7, yet the rules part them: the last two
// are refused until the calibration is in place.
constexpr TCellTag Go = 0x10;
constexpr TCellTag Sub1 = 0x60;
constexpr TCellTag Touch = 0x80;
constexpr TCellTag Calibrate = 0x38;
constexpr TCellTag BothBlack = 0x32;
constexpr TCellTag RightBlack = 0x37;
const TCellTag Time1 = TimeIconTag(0);
const TCellTag Time9 = TimeIconTag(8);

// Editor states the admission cases start from; each builds on a fresh editor.
enum class TState {
    Fresh,
    Commands,     // Routine: motion in 3, call in 4 (blocked condition); Subroutine 1: motion in 2
    Calibrated,   // Commands plus the calibration in the Routine's column 0
    Start5,       // a repeat start in slot 5
    Start5End9,   // and a repeat end in slot 9
    BlockedAction // Routine column 6: a blocked action cell over an empty condition (only a file does this)
};

// Writes tags only, without pictures or labels. The larger states fall through to the smaller
// ones, so Calibrated also gets the motions and the call, and Start5End9 also gets the start in
// slot 5; a new case placed between them would break that chain.
void Build(TEditor& e, TState state)
{
    auto& routine = e.GridPages[0];
    switch (state) {
    case TState::Fresh: break;
    case TState::Calibrated:
        routine.ConditionCells[0].Tag = Calibrate;
        // A calibration drop blocks the action and top cells of its column, so this state must do
        // the same; the refusals for column 0's action cell and for slot 0 rest on it.
        routine.ActionCells[0].Tag = BlockedCell;
        routine.TopCells[0].Tag = BlockedCell;
        [[fallthrough]];
    case TState::Commands:
        routine.ActionCells[3].Tag = Go;
        routine.ConditionCells[3].Tag = Time1;
        routine.ActionCells[4].Tag = Sub1;
        routine.ConditionCells[4].Tag = BlockedCell;
        e.GridPages[1].ActionCells[2].Tag = Go;
        break;
    case TState::Start5End9: routine.TopCells[9].Tag = RepeatEndIconTag; [[fallthrough]];
    case TState::Start5: routine.TopCells[5].Tag = RepeatStartTag; break;
    case TState::BlockedAction: routine.ActionCells[6].Tag = BlockedCell; break;
    }
    // Comes after the switch because it reads the tags just written; run earlier, it would find no
    // calibration and leave CalibrationFirst false.
    e.CheckCalibrationFirst();
}

using Admission = EditorTest;

TEST_F(Admission, FollowsTheRulesOfEveryRow)
{
    struct Case {
        const char* what;
        TState state;
        TCellTag dragged;
        int page;
        TRow row;
        int index;
        bool admitted;
    };
    using enum TState;
    const TRow top = TRow::Top, act = TRow::Action, cond = TRow::Condition;
    // Both ends of a row are tried: the Routine's top row has slots 0 to 24, one more than its
    // action columns 0 to 23, and a subroutine has columns 0 to 7, so 25 and 8 must be refused.
    // With a start in slot 5, an end is refused in 4 and 5 and accepted in 6. A time is refused
    // under an empty action cell but accepted under the blocked one in column 6, so the rule does
    // not ask for a motion there.
    const Case cases[] = {
        // top row: one start, one end, the end after the start
        {"start on an empty top row", Fresh, RepeatStartTag, 0, top, 0, true},
        {"start in the end slot", Fresh, RepeatStartTag, 0, top, 24, true},
        {"start beyond the end slot", Fresh, RepeatStartTag, 0, top, 25, false},
        {"end before any start", Fresh, RepeatEndIconTag, 0, top, 3, false},
        {"start on a subroutine page", Fresh, RepeatStartTag, 1, top, 0, false},
        {"a second start", Start5, RepeatStartTag, 0, top, 7, false},
        {"end before the start", Start5, RepeatEndIconTag, 0, top, 4, false},
        {"end on the start's slot", Start5, RepeatEndIconTag, 0, top, 5, false},
        {"end right after the start", Start5, RepeatEndIconTag, 0, top, 6, true},
        {"end in the end slot", Start5, RepeatEndIconTag, 0, top, 24, true},
        {"a second end", Start5End9, RepeatEndIconTag, 0, top, 12, false},
        {"start over the calibration", Calibrated, RepeatStartTag, 0, top, 0, false},
        {"start next to the calibration", Calibrated, RepeatStartTag, 0, top, 1, true},
        // action row: anything but a blocked cell
        {"motion on an empty cell", Fresh, Go, 0, act, 0, true},
        {"motion on the last Routine column", Fresh, Go, 0, act, 23, true},
        {"motion on the last subroutine column", Fresh, Go, 2, act, 7, true},
        {"motion past the subroutine columns", Fresh, Go, 2, act, 8, false},
        {"motion over a motion", Commands, Go, 0, act, 3, true},
        {"call over a call", Commands, Sub1, 0, act, 4, true},
        {"motion on the calibration column", Calibrated, Go, 0, act, 0, false},
        {"touch on the calibration column", Calibrated, Touch, 0, act, 0, false},
        {"touch next to it", Calibrated, Touch, 0, act, 1, true},
        {"motion into the condition row", Commands, Go, 0, cond, 3, false},
        {"time into the action row", Commands, Time1, 0, act, 3, false},
        // condition row: under a command; sensor tests only after the calibration
        {"time under nothing", Fresh, Time1, 0, cond, 0, false},
        {"sensor test under nothing", Fresh, BothBlack, 0, cond, 0, false},
        {"calibration in column 0", Fresh, Calibrate, 0, cond, 0, true},
        {"calibration in column 1", Fresh, Calibrate, 0, cond, 1, false},
        {"calibration over a time in column 0", Commands, Calibrate, 0, cond, 0, true},
        {"time under a motion", Commands, Time9, 0, cond, 3, true},
        {"time under a call", Commands, Time1, 0, cond, 4, false},
        {"time under a subroutine motion", Commands, Time1, 1, cond, 2, true},
        {"sensor test before the calibration", Commands, BothBlack, 0, cond, 3, false},
        {"sensor test before it, Subroutine 1", Commands, RightBlack, 1, cond, 2, false},
        {"sensor test after the calibration", Calibrated, BothBlack, 0, cond, 3, true},
        {"sensor test after it, Subroutine 1", Calibrated, RightBlack, 1, cond, 2, true},
        {"sensor test under nothing, calibrated", Calibrated, BothBlack, 0, cond, 5, false},
        {"sensor test under a call, calibrated", Calibrated, BothBlack, 0, cond, 4, false},
        {"the calibration cell takes no time", Calibrated, Time1, 0, cond, 0, false},
        {"the calibration cell takes no test", Calibrated, BothBlack, 0, cond, 0, false},
        {"no second calibration", Calibrated, Calibrate, 0, cond, 0, false},
        {"time under a blocked action cell", BlockedAction, Time1, 0, cond, 6, true},
    };
    for (const Case& c : cases) {
        TEditor editor;
        editor.FormCreate();
        Build(editor, c.state);
        EXPECT_EQ(editor.Admits(c.dragged, c.page, c.row, c.index), c.admitted) << c.what;
    }
}

TEST_F(Admission, TheCalibrationFlagComesFromTheRoutineOnly)
{
    // The same code in the same column does not count on a subroutine page, although sensor tests
    // on Subroutine 1 do depend on the Routine's calibration.
    e.GridPages[1].ConditionCells[0].Tag = Calibrate;
    EXPECT_FALSE(e.CheckCalibrationFirst());
    e.GridPages[0].ConditionCells[0].Tag = Calibrate;
    EXPECT_TRUE(e.CheckCalibrationFirst());
    EXPECT_TRUE(e.CalibrationFirst);
}

TEST_F(Admission, FindRepeatStartTakesTheLowestSlotAndLeavesTheSlotWhenThereIsNone)
{
    // 77 is no valid slot, so it shows that a failed search leaves the caller's variable alone.
    int slot = 77;
    EXPECT_FALSE(e.FindRepeatStart(slot));
    EXPECT_EQ(slot, 77);
    e.GridPages[0].TopCells[24].Tag = RepeatStartTag;
    e.GridPages[0].TopCells[11].Tag = RepeatStartTag;
    EXPECT_TRUE(e.FindRepeatStart(slot));
    EXPECT_EQ(slot, 11);
    EXPECT_TRUE(e.TopRowHasKind(TCommandKind::RepeatStart));
    EXPECT_FALSE(e.TopRowHasKind(TCommandKind::RepeatEnd));
}

// ---- Drop effects, through the drag itself -------------------------------------------------------

using DropEffect = EditorTest;

TEST_F(DropEffect, AMotionBringsTimeSetting1WithTheCurrentValueOfLabel73)
{
    e.GridPages[0].ConditionCells[0].Tag = Calibrate;  // lets the sensor test in
    // The sensor test needs a command in its column, so a motion goes in first. The test then
    // fills the condition cell for the second motion to replace.
    Put(0, TRow::Action, 2, Go, PaletteIconPicture(1));
    Put(0, TRow::Top, 2, BlockedCell, TPicture::FlatImage41);  // only a file leaves this
    DropOn(SensorIconNumber(2), TRow::Condition, 2);
    ASSERT_EQ(Cell(0, TRow::Condition, 2).Tag, BothBlack);

    // From here the palette's first time reads 2.5 while its icon still has the code 0xA20, whose
    // value is 10. The drop must take the code from the icon and the number from the label.
    e.TimeLabels[0].Tag = 25;
    e.TimeLabels[0].Caption = "2.5";
    DropOn(MotionIconNumber(1), TRow::Action, 2);

    EXPECT_EQ(Cell(0, TRow::Action, 2).Tag, 0x11);
    EXPECT_EQ(Cell(0, TRow::Action, 2).Picture, PaletteIconPicture(2));
    EXPECT_EQ(Cell(0, TRow::Condition, 2).Tag, 0xA20);
    EXPECT_EQ(Cell(0, TRow::Condition, 2).Picture, PaletteIconPicture(5));
    const TValueLabel& label = Label(0, 2);
    EXPECT_TRUE(label.Visible);
    EXPECT_EQ(label.Tag, 25);
    EXPECT_EQ(label.Caption, "2.5");
    // Just after a drop the label is 31 wide, from 4 pixels left of the cell.
    const TRect condition = Cell(0, TRow::Condition, 2).Bounds();
    EXPECT_EQ(label.Bounds.Width(), 31);
    EXPECT_EQ(label.Bounds.Left, condition.Left - 4);
    EXPECT_EQ(label.Bounds.Bottom, condition.Bottom - 3);
    // The motion drop also frees a blocked top cell, resetting its picture along with its tag.
    EXPECT_EQ(Cell(0, TRow::Top, 2).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Top, 2).Picture, TPicture::FlatImage33);
}

TEST_F(DropEffect, AMotionOverACallUnblocksItsCondition)
{
    DropOn(Sub1IconNumber, TRow::Action, 1);
    ASSERT_EQ(Cell(0, TRow::Condition, 1).Tag, BlockedCell);
    DropOn(MotionIconNumber(0), TRow::Action, 1);
    // The motion overwrites the blocked condition itself; a time dropped there while the call
    // stood would have been refused.
    EXPECT_EQ(Cell(0, TRow::Condition, 1).Tag, TimeIconTag(0));
    EXPECT_EQ(Label(0, 1).Caption, "1.0");
    EXPECT_TRUE(Label(0, 1).Visible);
}

TEST_F(DropEffect, ACallOrTouchBlocksTheConditionAndHidesTheLabel)
{
    for (const int icon : {Sub1IconNumber, Sub2IconNumber, TouchIconNumber}) {
        // Each round starts with a motion because the round before has left the condition blocked,
        // and the time drop needs it open. The label is then visible, so hiding it can be seen.
        DropOn(MotionIconNumber(0), TRow::Action, 4);
        DropOn(TimeIconNumber(3), TRow::Condition, 4);
        ASSERT_TRUE(Label(0, 4).Visible);
        DropOn(icon, TRow::Action, 4);
        EXPECT_EQ(Cell(0, TRow::Action, 4).Tag, PaletteIcon(icon).Tag) << icon;
        EXPECT_EQ(Cell(0, TRow::Condition, 4).Tag, BlockedCell) << icon;
        EXPECT_EQ(Cell(0, TRow::Condition, 4).Picture, TPicture::FlatImage40) << icon;
        EXPECT_FALSE(Label(0, 4).Visible) << icon;
        EXPECT_EQ(Label(0, 4).Tag, 0) << icon;
    }
}

TEST_F(DropEffect, ATimeShowsItsSettingAsItIsNowWhileTheCodeKeepsTheIcons)
{
    DropOn(MotionIconNumber(0), TRow::Action, 3);
    e.TimeLabels[6].Tag = 123;
    e.TimeLabels[6].Caption = TimeText(123);
    DropOn(TimeIconNumber(6), TRow::Condition, 3);
    EXPECT_EQ(Cell(0, TRow::Condition, 3).Tag, TimeIconTag(6));
    // The code holds the icon's fixed 10 * (6 + 1) = 70 tenths, while the label's Tag holds the
    // 123 now set. Code that wants the time shown for a step must read the label, not ValueOf.
    EXPECT_EQ(ValueOf(Cell(0, TRow::Condition, 3).Tag), 70);
    EXPECT_EQ(Label(0, 3).Tag, 123);
    EXPECT_EQ(Label(0, 3).Caption, "12.3");
    EXPECT_EQ(Label(0, 3).Bounds.Width(), 31);
}

TEST_F(DropEffect, TheCalibrationTakesTheWholeFirstColumn)
{
    DropOn(MotionIconNumber(2), TRow::Action, 0);
    ASSERT_TRUE(Label(0, 0).Visible);
    DropOn(CalibrationIconNumber, TRow::Condition, 0);

    EXPECT_EQ(Cell(0, TRow::Condition, 0).Tag, Calibrate);
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, BlockedCell);
    EXPECT_EQ(Cell(0, TRow::Action, 0).Picture, TPicture::FlatImage40);
    EXPECT_EQ(Cell(0, TRow::Top, 0).Tag, BlockedCell);
    EXPECT_EQ(Cell(0, TRow::Top, 0).Picture, TPicture::FlatImage41);
    EXPECT_FALSE(Label(0, 0).Visible);
    EXPECT_EQ(Label(0, 0).Tag, 0);

    // Brings the flag up to date, so the sensor test below is refused because of the column's own
    // cells and not for want of a calibration.
    e.CheckCalibrationFirst();
    for (const TCellTag tag : {Go, Sub1, Touch})
        EXPECT_FALSE(e.Admits(tag, 0, TRow::Action, 0));
    for (const TCellTag tag : {Time1, BothBlack, Calibrate})
        EXPECT_FALSE(e.Admits(tag, 0, TRow::Condition, 0));
    EXPECT_FALSE(e.Admits(RepeatStartTag, 0, TRow::Top, 0));
}

TEST_F(DropEffect, RepeatMarkersGetTheirSmallPicturesAndTheIconsCode)
{
    DropOn(RepeatStartIconNumber, TRow::Top, 2);
    DropOn(RepeatEndIconNumber, TRow::Top, 6);
    EXPECT_EQ(Cell(0, TRow::Top, 2).Tag, RepeatStartTag);
    EXPECT_EQ(Cell(0, TRow::Top, 2).Bounds().Width(), 30);
    EXPECT_EQ(Cell(0, TRow::Top, 2).Picture, TPicture::FlatImage39);
    EXPECT_EQ(Cell(0, TRow::Top, 6).Tag, RepeatEndIconTag);
    EXPECT_EQ(Cell(0, TRow::Top, 6).Picture, TPicture::FlatImage35);
    EXPECT_EQ(Cell(0, TRow::Top, 6).Bounds().Height(), 28);
    // A drop into the top row changes nothing else.
    EXPECT_EQ(Cell(0, TRow::Action, 2).Tag, EmptyCell);
    // The end's code carries the value 5, but the column's value label goes with the condition
    // cell and stays hidden.
    EXPECT_FALSE(Label(0, 6).Visible);
}

}  // namespace
}  // namespace Mendrova
