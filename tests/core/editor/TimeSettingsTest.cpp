/*
 * Follows a changed time or cycle count from its dialog into the palette label and on to the
 * labels of the matching cells on the three pages. The dialogs are passed in as functions, so a
 * test chooses the answer and sees the value offered. Each test places its cells first, because a
 * change reaches a label only through the code in the label's cell. Undo depth and the flag that
 * swallows the next press are shared editor state, and they change even when the dialog is
 * cancelled.
 */
#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

// A stand-in for the time dialog: records what it was shown and answers as told.
struct TFakeTimeDialog {
    bool Confirm = true;
    std::int32_t Answer = 0;
    int Calls = 0;
    std::int32_t Shown = 0;
    std::string Title;

    TEditor::TTimeDialog Function()
    {
        // The function refers back to this object, so the fake has to outlive every call made
        // through it.
        return [this](std::int32_t& value, const std::string& title) {
            ++Calls;
            Shown = value;
            Title = title;
            // On cancel the value passed in stays untouched and only the result says so.
            if (Confirm)
                value = Answer;
            return Confirm;
        };
    }
};

class TimeSettings : public EditorTest {
protected:
    // Time setting 3 on every page, and other settings and conditions beside it.
    void PutSetting3Everywhere()
    {
        // Settings are numbered from zero, so index 2 is time setting 3, and 30 tenths are shown
        // as 3.0.
        PutStep(0, 1, 0, 2, 30);
        PutStep(0, 20, 1, 2, 30);
        PutStep(1, 0, 2, 2, 30);
        PutStep(2, 7, 3, 2, 30);
        PutStep(0, 2, 0, 1, 20);
        PutStep(2, 3, 0, 8, 90);
        // Put writes the cell alone, so this condition has no visible time label, and a change of
        // setting 3 must not bring one up.
        Put(0, TRow::Condition, 4, 0x32, PaletteIconPicture(16));
    }
};

TEST_F(TimeSettings, AConfirmedDialogSetsTheLabelAndEveryCellOfThatSetting)
{
    PutSetting3Everywhere();
    e.PaletteMouseDown(TimeIconNumber(2), TMouseButton::Left, 4, 4);  // the double click's first press
    TFakeTimeDialog dialog;
    dialog.Answer = 45;
    e.TimeIconDblClick(TimeIconNumber(2), dialog.Function());

    EXPECT_EQ(dialog.Calls, 1);
    EXPECT_EQ(dialog.Shown, 30);
    EXPECT_EQ(dialog.Title, "\u2462Time setting");
    EXPECT_EQ(dialog.Title, TimeDialogTitle(2));
    EXPECT_EQ(e.TimeLabels[2].Tag, 45);
    EXPECT_EQ(e.TimeLabels[2].Caption, "4.5");
    for (const auto& [page, column] : {std::pair{0, 1}, {0, 20}, {1, 0}, {2, 7}}) {
        EXPECT_EQ(Label(page, column).Tag, 45) << page << ":" << column;
        EXPECT_EQ(Label(page, column).Caption, "4.5") << page << ":" << column;
    }
    EXPECT_EQ(Label(0, 2).Caption, "2.0");
    EXPECT_EQ(Label(2, 3).Caption, "9.0");
    EXPECT_FALSE(Label(0, 4).Visible);
    // No cell code changes: the icon's value field keeps its start value.
    EXPECT_EQ(Cell(0, TRow::Condition, 1).Tag, TimeIconTag(2));
    // The palette label and four cell labels changed in a single undo step, which takes them all
    // back together.
    EXPECT_EQ(e.UndoDepth, 1);
    EXPECT_TRUE(e.IgnoreNextMouseDown);
    EXPECT_EQ(e.DragThreshold, 0);

    e.Undo1Click();
    EXPECT_EQ(e.TimeLabels[2].Caption, "3.0");
    EXPECT_EQ(Label(1, 0).Caption, "3.0");
}

TEST_F(TimeSettings, ACancelledDialogStillPushesAStepAndConsumesTheNextPress)
{
    PutSetting3Everywhere();
    TFakeTimeDialog dialog;
    dialog.Confirm = false;
    dialog.Answer = 200;
    e.TimeIconDblClick(TimeIconNumber(2), dialog.Function());
    EXPECT_EQ(dialog.Calls, 1);
    EXPECT_EQ(e.TimeLabels[2].Tag, 30);
    EXPECT_EQ(Label(0, 1).Tag, 30);
    // A step is counted although nothing changed.
    EXPECT_EQ(e.UndoDepth, 1);
    EXPECT_TRUE(e.IgnoreNextMouseDown);

    // The double click's second press arms nothing, nor does a move without a press.
    e.PaletteMouseDown(TimeIconNumber(2), TMouseButton::Left, 4, 4);
    // Both coordinates move by 36 pixels, more than the 11 with which the fixture starts a drag,
    // so only the swallowed press keeps this from being one.
    e.PaletteMouseMove(TimeIconNumber(2), 40, 40, {0, 0});
    EXPECT_FALSE(e.Dragging);
    EXPECT_FALSE(e.IgnoreNextMouseDown);
}

TEST_F(TimeSettings, EveryTitleNamesItsCircledDigit)
{
    const std::int32_t startTimes[TimeSettingCount] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (int setting = 0; setting < TimeSettingCount; ++setting) {
        TFakeTimeDialog dialog;
        // Cancelling keeps the start times intact while one editor serves all nine rounds.
        dialog.Confirm = false;
        e.TimeIconDblClick(TimeIconNumber(setting), dialog.Function());
        // U+2460 + setting in UTF-8 is E2 91 A0+setting.
        const std::string digit{char(0xE2), char(0x91), char(0xA0 + setting)};
        EXPECT_EQ(dialog.Title, digit + "Time setting") << setting;
        EXPECT_EQ(dialog.Shown, startTimes[setting]) << setting;
    }
}

TEST_F(TimeSettings, PropagateTimeSettingReachesAllThreePagesAndOnlyThatSetting)
{
    PutSetting3Everywhere();
    Label(0, 20).Visible = false;  // visibility and place are not its business
    const TRect place = Label(1, 0).Bounds;
    // Values are tenths: 255 is shown as 25.5.
    e.PropagateTimeSetting(2, 255);
    EXPECT_EQ(Label(0, 1).Caption, "25.5");
    EXPECT_EQ(Label(0, 20).Caption, "25.5");
    EXPECT_FALSE(Label(0, 20).Visible);
    EXPECT_EQ(Label(1, 0).Caption, "25.5");
    EXPECT_EQ(Label(1, 0).Bounds, place);
    EXPECT_EQ(Label(2, 7).Tag, 255);
    EXPECT_EQ(Label(0, 2).Tag, 20);
    EXPECT_EQ(Label(2, 3).Tag, 90);
    // Propagation alone records no undo step; the step seen after a dialog comes from the
    // double-click handling.
    EXPECT_EQ(e.UndoDepth, 0);
}

TEST_F(TimeSettings, ResetTimesRestoresTheDefaultsAndLeavesTheCycleCount)
{
    PutSetting3Everywhere();
    for (int i = 0; i < TimeSettingCount; ++i) {
        e.TimeLabels[i].Tag = 5;
        e.TimeLabels[i].Caption = "0.5";
    }
    e.CycleLabel.Tag = 17;
    e.CycleLabel.Caption = "017";
    // Cleared beforehand, so that a reset which swallowed the next press, as the dialogs do, would
    // be noticed.
    e.IgnoreNextMouseDown = false;

    e.InitialTime1Click();
    const std::int32_t tags[TimeSettingCount] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    const char* const captions[TimeSettingCount] = {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0"};
    for (int i = 0; i < TimeSettingCount; ++i) {
        EXPECT_EQ(e.TimeLabels[i].Tag, tags[i]) << i;
        EXPECT_EQ(e.TimeLabels[i].Caption, captions[i]) << i;
    }
    EXPECT_EQ(e.TimeLabels[8].Caption, "9.0");
    EXPECT_EQ(Label(2, 7).Caption, "3.0");
    EXPECT_EQ(Label(0, 2).Caption, "2.0");
    EXPECT_EQ(Label(2, 3).Caption, "9.0");
    EXPECT_EQ(e.CycleLabel.Tag, 17);
    EXPECT_EQ(e.CycleLabel.Caption, "017");
    EXPECT_FALSE(e.IgnoreNextMouseDown);
    EXPECT_EQ(e.UndoDepth, 1);

    e.InitialTime1Click();  // already at the defaults: still a step
    EXPECT_EQ(e.UndoDepth, 2);
}

TEST_F(TimeSettings, TheCycleCountReachesOnlyRepeatEndsInTheActionRow)
{
    // Column 6 holds a repeat end in its top cell and, further below, a time condition that owns
    // the column's label. The count must leave that label at 1.0.
    Put(0, TRow::Top, 6, RepeatEndIconTag, TPicture::FlatImage35);
    Put(0, TRow::Action, 3, RepeatEndIconTag, PaletteIconPicture(RepeatEndIconNumber));  // as a file brings it
    Label(0, 3) = {5, "005", true, Label(0, 3).Bounds};
    Put(1, TRow::Action, 7, RepeatEndIconTag, PaletteIconPicture(RepeatEndIconNumber));
    PutStep(0, 6, 0, 0, 10);

    int calls = 0;
    e.CycleIconDblClick([&](std::int32_t& value) {
        ++calls;
        // The palette's own count is offered, here its start value 5; counts are shown with three
        // digits, so 12 becomes 012.
        EXPECT_EQ(value, 5);
        value = 12;
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.CycleLabel.Tag, 12);
    EXPECT_EQ(e.CycleLabel.Caption, "012");
    EXPECT_EQ(Label(0, 3).Caption, "012");
    EXPECT_EQ(Label(1, 7).Tag, 12);
    EXPECT_EQ(Label(0, 6).Caption, "1.0");
    EXPECT_EQ(Cell(0, TRow::Top, 6).Tag, RepeatEndIconTag);
    EXPECT_TRUE(e.IgnoreNextMouseDown);
    EXPECT_EQ(e.UndoDepth, 1);

    e.CycleIconDblClick([](std::int32_t& value) {
        // The value is overwritten before cancelling, so the result alone must decide whether it
        // is taken over.
        value = 99;
        return false;
    });
    EXPECT_EQ(e.CycleLabel.Tag, 12);
    EXPECT_EQ(e.UndoDepth, 2);
}

}  // namespace
}  // namespace Mendrova
