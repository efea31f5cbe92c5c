#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

using Undo = EditorTest;

// An edit of time setting 1 through its dialog: one undo step.
void SetTime1(TEditor& e, std::int32_t value)
{
    e.TimeIconDblClick(TimeIconNumber(0), [value](std::int32_t& v, const std::string&) {
        v = value;
        return true;
    });
}

TEST_F(Undo, TenOfElevenEditsCanBeUndoneAndTheFirstStays)
{
    DropOn(MotionIconNumber(3), TRow::Action, 0);  // the first edit
    for (int k = 1; k <= 10; ++k)
        SetTime1(e, 20 + k);
    EXPECT_EQ(e.UndoDepth, 10);
    EXPECT_EQ(e.TimeLabels[0].Caption, "3.0");

    for (int k = 1; k <= 10; ++k) {
        EXPECT_TRUE(e.UndoEnabled);
        e.Undo1Click();
    }
    EXPECT_EQ(e.UndoDepth, 0);
    EXPECT_FALSE(e.UndoEnabled);
    // The state after the first edit: the state before it was dropped by the eleventh push.
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, 0x13);
    EXPECT_EQ(Cell(0, TRow::Action, 0).Picture, PaletteIconPicture(4));
    EXPECT_EQ(e.TimeLabels[0].Tag, 10);
    EXPECT_EQ(e.TimeLabels[0].Caption, "1.0");
    EXPECT_EQ(Label(0, 0).Tag, 10);
    EXPECT_TRUE(Label(0, 0).Visible);
    // Restored labels are 28 wide, 3 pixels short of the width just after a drop.
    EXPECT_EQ(Label(0, 0).Bounds.Width(), 28);
    EXPECT_EQ(Label(0, 0).Bounds.Left, Cell(0, TRow::Condition, 0).Bounds().Left - 4);
}

TEST_F(Undo, AtDepthZeroUndoChangesNothing)
{
    Put(0, TRow::Action, 1, 0x12, PaletteIconPicture(3));
    e.TimeLabels[4].Tag = 77;
    e.Undo1Click();
    EXPECT_EQ(Cell(0, TRow::Action, 1).Tag, 0x12);
    EXPECT_EQ(e.TimeLabels[4].Tag, 77);
    EXPECT_EQ(e.UndoDepth, 0);
    EXPECT_FALSE(e.UndoEnabled);
}

TEST_F(Undo, TheTabsComeFromTheSnapshotBelowTheRestoredOne)
{
    Show(1);
    DropOn(MotionIconNumber(0), TRow::Action, 0);
    DropOn(MotionIconNumber(1), TRow::Action, 1);
    Show(0);
    DropOn(MotionIconNumber(2), TRow::Action, 0);

    e.Undo1Click();  // undoes the Routine's edit, shows Subroutine 1
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, EmptyCell);
    EXPECT_EQ(e.ShownPage(), 1);
    EXPECT_TRUE(e.GridPages[1].Visible);
    EXPECT_EQ(e.FlatTab1.TabIndex(), 0);

    e.Undo1Click();  // depth 1: Routine and Basic
    EXPECT_EQ(Cell(1, TRow::Action, 1).Tag, EmptyCell);
    EXPECT_EQ(Cell(1, TRow::Action, 0).Tag, 0x10);
    EXPECT_EQ(e.ShownPage(), 0);
    EXPECT_EQ(e.FlatTab1.TabIndex(), 0);

    Show(2);
    e.Undo1Click();  // depth 0: Routine and Basic
    EXPECT_EQ(e.ShownPage(), 0);
    EXPECT_EQ(Cell(1, TRow::Action, 0).Tag, EmptyCell);
}

TEST_F(Undo, ASnapshotHoldsTheWholeEditorInItsOwnWordForms)
{
    Show(1);
    DropOn(MotionIconNumber(0), TRow::Action, 3);
    Show(0);
    DropOn(MotionIconNumber(0), TRow::Action, 2);
    DropOn(RepeatStartIconNumber, TRow::Top, 2);
    Put(0, TRow::Top, EndSlot, RepeatEndIconTag, TPicture::FlatImage35);
    // A repeat end over a time, as only a file brings them: its value is a count.
    Put(0, TRow::Action, 5, RepeatEndIconTag, PaletteIconPicture(RepeatEndIconNumber));
    Put(0, TRow::Condition, 5, TimeIconTag(0), PaletteIconPicture(TimeIconNumber(0)));
    e.CycleLabel.Tag = 9;
    e.FlatTab1.SetTabIndex(1);

    TEditorSnapshot s;
    e.TakeSnapshot(s);
    EXPECT_EQ(s.TimeValues[8], 90);
    EXPECT_EQ(s.CycleValue, 9);
    EXPECT_EQ(s.RoutinePage.TopTags[2], RepeatStartTag);
    EXPECT_EQ(s.RoutinePage.TopTags[EndSlot], RepeatEndIconTag);
    EXPECT_EQ(s.RoutinePage.ActionTags[2], 0x10);
    EXPECT_EQ(s.RoutinePage.ConditionTags[2], TimeIconTag(0));
    EXPECT_EQ(s.RoutinePage.ValueWords[2], 10);  // the Routine keeps the Tag as it is
    EXPECT_EQ(s.RoutinePage.ValueKinds[2], 2);
    EXPECT_EQ(s.RoutinePage.ValueKinds[5], 4);
    EXPECT_EQ(s.RoutinePage.ValueKinds[6], 0);
    // Top in bits 24 to 31, Left in bits 8 to 23 and the value, from where column i's label stands:
    // Left 27 + 71i; its 12 pixels end 3 above the bottom of the condition cell at 114, which is 55
    // high with a time icon and 56 when empty. Column 3: top 154 (9A), left 240 (F0), value 10.
    EXPECT_EQ(std::uint32_t(s.Sub1Page.ValueWords[3]), 0x9A00F00Au);
    EXPECT_EQ(s.Sub1Page.ValueKinds[3], 2);
    // Column 4, hidden, as placed: top 155 (9B), left 311 (137), value 0.
    EXPECT_EQ(std::uint32_t(s.Sub1Page.ValueWords[4]), 0x9B013700u);
    EXPECT_EQ(s.PaletteTab, 1);
    EXPECT_EQ(s.PageTab, 0);
}

// Each code a restore meets and the picture it gives in its row, in place of the one the cell had.
TEST_F(Undo, RestoreGivesEachCodeThePictureOfItsRow)
{
    struct Case { TRow row; TCellTag tag; int picture; };
    const Case cases[] = {
        {TRow::Top, EmptyCell, 33},          {TRow::Top, BlockedCell, 41},
        {TRow::Top, 0x540, 35},              {TRow::Top, 0x50, 39},
        {TRow::Action, EmptyCell, 32},       {TRow::Action, BlockedCell, 40},
        {TRow::Action, 0x10, 1},             {TRow::Action, 0x13, 4},
        {TRow::Action, 0x540, 23},           {TRow::Action, 0x60, 26},
        {TRow::Action, 0x70, 25},            {TRow::Action, 0x80, 27},
        {TRow::Condition, EmptyCell, 32},    {TRow::Condition, BlockedCell, 40},
        {TRow::Condition, 0x00A20, 5},       {TRow::Condition, 0x85A28, 13},
        {TRow::Condition, 0x30, 14},         {TRow::Condition, 0x38, 22},
    };
    for (const Case& c : cases) {
        e.TakeSnapshot(e.Snapshots[0]);
        const TPageBlockView block = PageBlock(e.Snapshots[0], 0);
        (c.row == TRow::Top ? block.TopTags : c.row == TRow::Action ? block.ActionTags : block.ConditionTags)[3] = c.tag;
        Cell(0, c.row, 3).Picture = TPicture::FlatImage46;  // a picture no code gives
        e.RestoreSnapshot(false);
        EXPECT_EQ(Cell(0, c.row, 3).Tag, c.tag);
        EXPECT_EQ(int(Cell(0, c.row, 3).Picture), c.picture) << int(c.row) << " " << std::hex << c.tag;
    }
}

TEST_F(Undo, RestoreKeepsThePictureOfACodeWithoutOne)
{
    DropOn(MotionIconNumber(0), TRow::Action, 2);
    DropOn(Sub2IconNumber, TRow::Action, 3);
    DropOn(MotionIconNumber(0), TRow::Action, 4);
    e.TakeSnapshot(e.Snapshots[0]);
    auto& r = e.Snapshots[0].RoutinePage;
    r.ActionTags[2] = 0x19;          // motion index 9
    r.ConditionTags[2] = 0x2C;       // time setting 12
    r.ConditionTags[3] = 0x3A;       // sensor condition 10
    r.TopTags[4] = 0x10;             // a motion in the top row
    r.ConditionTags[4] = 0x37;       // a picture it has
    r.TopTags[EndSlot] = RepeatEndIconTag;
    e.RestoreSnapshot(false);

    EXPECT_EQ(Cell(0, TRow::Action, 2).Tag, 0x19);
    EXPECT_EQ(Cell(0, TRow::Action, 2).Picture, PaletteIconPicture(1));
    EXPECT_EQ(Cell(0, TRow::Condition, 2).Tag, 0x2C);
    EXPECT_EQ(Cell(0, TRow::Condition, 2).Picture, PaletteIconPicture(5));
    EXPECT_EQ(Cell(0, TRow::Condition, 3).Tag, 0x3A);
    EXPECT_EQ(Cell(0, TRow::Condition, 3).Picture, TPicture::FlatImage40);
    EXPECT_EQ(Cell(0, TRow::Top, 4).Tag, 0x10);
    EXPECT_EQ(Cell(0, TRow::Top, 4).Picture, TPicture::FlatImage33);
    EXPECT_EQ(Cell(0, TRow::Condition, 4).Picture, PaletteIconPicture(21));
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Picture, TPicture::FlatImage35);
}

TEST_F(Undo, RestoreReadsTheLowByteOfAValueWordAndCaptionsByItsKind)
{
    e.TakeSnapshot(e.Snapshots[0]);
    Label(0, 7).Caption = "7.7";
    auto& r = e.Snapshots[0].RoutinePage;
    auto& s = e.Snapshots[0].Sub2Page;
    r.ValueWords[1] = std::int32_t(0xFFFFFF0F);
    r.ValueKinds[1] = 2;
    r.ValueWords[6] = 5;
    r.ValueKinds[6] = 4;
    r.ValueWords[7] = 12;
    r.ValueKinds[7] = 0;
    r.ValueWords[8] = 0x12345600;
    r.ValueKinds[8] = 2;
    s.ValueWords[2] = PackedValueLabel(169, 155, 200);
    s.ValueKinds[2] = 2;
    Label(0, 8).Visible = true;
    e.RestoreSnapshot(false);

    EXPECT_EQ(Label(0, 1).Tag, 15);
    EXPECT_EQ(Label(0, 1).Caption, "1.5");
    EXPECT_TRUE(Label(0, 1).Visible);
    EXPECT_EQ(Label(0, 1).Bounds.Width(), 28);
    EXPECT_EQ(Label(0, 6).Caption, "005");
    EXPECT_EQ(Label(0, 7).Tag, 12);
    EXPECT_EQ(Label(0, 7).Caption, "7.7");
    EXPECT_TRUE(Label(0, 7).Visible);
    EXPECT_FALSE(Label(0, 8).Visible);
    EXPECT_EQ(Label(0, 8).Tag, 0);
    EXPECT_EQ(Label(2, 2).Tag, 200);
    EXPECT_EQ(Label(2, 2).Caption, "20.0");
}

TEST_F(Undo, RestoreTakesTimesAndCyclesAsTheyAre)
{
    e.TakeSnapshot(e.Snapshots[0]);
    e.Snapshots[0].TimeValues[3] = 1000;
    e.Snapshots[0].CycleValue = 1000;
    e.RestoreSnapshot(false);
    EXPECT_EQ(e.TimeLabels[3].Caption, "100.0");
    EXPECT_EQ(e.CycleLabel.Caption, "1000");
    EXPECT_EQ(e.TimeLabels[2].Caption, "3.0");
}

TEST_F(Undo, AFilesTabPairOpensOnItsPageWithBasic)
{
    struct Case { std::uint8_t palette, page; int shown; };
    const Case cases[] = {{1, 2, 2}, {0, 7, 2}, {1, 0, 0}, {0, 1, 1}};
    for (const Case& c : cases) {
        e.TakeSnapshot(e.Snapshots[0]);
        e.Snapshots[0].PaletteTab = c.palette;
        e.Snapshots[0].PageTab = c.page;
        e.RestoreSnapshot(false);
        EXPECT_EQ(e.ShownPage(), c.shown) << int(c.palette) << "," << int(c.page);
        EXPECT_EQ(e.FlatTab1.TabIndex(), 0);
        EXPECT_TRUE(e.BasicPageVisible);
        EXPECT_FALSE(e.FlatTab2.IsHidden(1));
    }
    EXPECT_EQ(e.UndoDepth, 0);
}

TEST_F(Undo, UndoAfterResetTimesBringsTheSettingsBackWithTheCellsOwnValues)
{
    DropOn(MotionIconNumber(0), TRow::Action, 1);
    SetTime1(e, 44);
    ASSERT_EQ(Label(0, 1).Caption, "4.4");
    Label(0, 1).Tag = 33;  // a value of its own, as a file may hold
    Label(0, 1).Caption = "3.3";
    e.InitialTime1Click();
    ASSERT_EQ(Label(0, 1).Caption, "1.0");
    e.Undo1Click();
    EXPECT_EQ(e.TimeLabels[0].Tag, 44);
    EXPECT_EQ(e.TimeLabels[0].Caption, "4.4");
    EXPECT_EQ(Label(0, 1).Tag, 33);
    EXPECT_EQ(Label(0, 1).Caption, "3.3");
}

}  // namespace
}  // namespace Mendrova
