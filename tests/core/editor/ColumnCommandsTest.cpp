/*
 * Checks the menu commands that empty a step, delete or add a column and reset the program,
 * comparing whole columns before and after. A right press stores the pressed cell in PopupTarget;
 * N4Click then empties that cell's step, N6Click removes its column and N7Click puts an empty
 * column in its place, so these three depend on an earlier press. InitialMenu1Click works on all
 * pages and needs no target. Each command pushes one undo step, which Undo1Click takes back.
 */
#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

// What a column shows, compared whole.
struct TColumn {
    // The label's bounds are left out on purpose of comparison: a shifted column's label goes from
    // 31 to 28 wide while the rest stays equal. ExpectPlaced28 checks the bounds.
    TCellTag Top, Action, Condition;
    TPicture TopPicture, ActionPicture, ConditionPicture;
    std::int32_t Value;
    std::string Caption;
    bool Visible;
    friend bool operator==(const TColumn&, const TColumn&) = default;
};

// Pictures are compared but not printed, so a failure showing two identical columns means that a
// picture differs.
std::ostream& operator<<(std::ostream& os, const TColumn& c)
{
    return os << std::hex << "{" << c.Top << " " << c.Action << " " << c.Condition << std::dec << " " << c.Value
              << " '" << c.Caption << "' " << c.Visible << "}";
}

class ColumnCommands : public EditorTest {
protected:
    // Covers real columns only. The Routine's end slot is not among them, so tests check it
    // through Cell.
    std::vector<TColumn> Columns(int page)
    {
        std::vector<TColumn> columns;
        for (int c = 0; c < ColumnCount(page); ++c)
            columns.push_back(Column(page, c));
        return columns;
    }
    TColumn Column(int page, int c)
    {
        const TGridPage& g = e.GridPages[page];
        const TValueLabel& l = g.ValueLabels[c];
        return {g.TopCells[c].Tag,         g.ActionCells[c].Tag,         g.ConditionCells[c].Tag,
                g.TopCells[c].Picture,     g.ActionCells[c].Picture,     g.ConditionCells[c].Picture,
                l.Tag,                     l.Caption,                    l.Visible};
    }
    // A column as the build leaves it.
    static TColumn BuiltEmpty() { return {0, 0, 0, TPicture::FlatImage33, TPicture::FlatImage32, TPicture::FlatImage32, 0, "1", false}; }
    // Only the caption is taken from c. Passing the very column under test, as in
    // Emptied(Column(0, 5)), therefore checks everything except the caption.
    static TColumn Emptied(TColumn c)
    {
        // An emptied label keeps its caption.
        return {0, 0, 0, TPicture::FlatImage33, TPicture::FlatImage32, TPicture::FlatImage32, 0, c.Caption, false};
    }
    // Every column a different step; value labels 31 wide as just after a drop.
    void FillPage(int page)
    {
        // The value 5 + c occurs once per page, so a column that lands one place off does not
        // compare equal. Column 5, for example, gets 1, 5 and the value 10.
        for (int c = 0; c < ColumnCount(page); ++c)
            PutStep(page, c, c % 4, c % 9, 5 + c);
    }
    // Every Routine column a step, a repeat start at the slot and a repeat end in the end slot.
    std::vector<TColumn> FillRoutine(int startSlot)
    {
        // The markers overwrite top cells only and leave the steps below them. The returned
        // snapshot does not hold the end slot's repeat end.
        FillPage(0);
        Put(0, TRow::Top, startSlot, RepeatStartTag, TPicture::FlatImage39);
        Put(0, TRow::Top, EndSlot, RepeatEndIconTag, TPicture::FlatImage35);
        return Columns(0);
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on with
    // the previous PopupTarget.
    void RightClick(int page, TRow row, int index) { ASSERT_TRUE(e.CellMouseDown({page, row, index}, TMouseButton::Right)); }
    // Expected place of a label after its column was shifted: 28 wide, starting 4 left of the
    // condition cell and ending 3 above the cell's bottom edge.
    void ExpectPlaced28(int page, int c)
    {
        const TRect cell = Cell(page, TRow::Condition, c).Bounds();
        EXPECT_EQ(Label(page, c).Bounds.Width(), 28) << c;
        EXPECT_EQ(Label(page, c).Bounds.Left, cell.Left - 4) << c;
        EXPECT_EQ(Label(page, c).Bounds.Bottom, cell.Bottom - 3) << c;
    }
};

TEST_F(ColumnCommands, OnlyARightPressOpensTheMenuAndDeleteNeedsAFilledCell)
{
    Put(0, TRow::Action, 3, 0x10, PaletteIconPicture(1));
    EXPECT_FALSE(e.CellMouseDown({0, TRow::Action, 3}, TMouseButton::Left));
    EXPECT_FALSE(e.CellMouseDown({0, TRow::Action, 3}, TMouseButton::Middle));
    EXPECT_FALSE(e.PopupTarget);

    struct Case { TCellTag tag; bool deletable; };
    // Empty and blocked cells still open the menu and become the target, because the column
    // commands apply there too. Only Delete is switched off.
    for (const Case c : {Case{EmptyCell, false}, Case{BlockedCell, false}, Case{0x10, true}, Case{0x38, true}}) {
        // Just the tag changes between the cases, so the cell's picture has no part in
        // DeleteEnabled.
        Cell(0, TRow::Condition, 5).Tag = c.tag;
        EXPECT_TRUE(e.CellMouseDown({0, TRow::Condition, 5}, TMouseButton::Right));
        EXPECT_EQ(e.DeleteEnabled, c.deletable) << c.tag;
        EXPECT_EQ(e.PopupTarget, (TCellRef{0, TRow::Condition, 5}));
    }
}

TEST_F(ColumnCommands, AValueLabelOpensTheMenuOfItsTimeOrCycleCell)
{
    PutStep(0, 4, 0, 2, 30);
    EXPECT_TRUE(e.ValueLabelMouseDown("QrkLbl104", TMouseButton::Right));
    EXPECT_EQ(e.PopupTarget, (TCellRef{0, TRow::Condition, 4}));
    EXPECT_TRUE(e.DeleteEnabled);

    // Column 9 has no time, so its label stands for the repeat end's cycle count and the menu
    // belongs to the action cell.
    Put(0, TRow::Action, 9, RepeatEndIconTag, PaletteIconPicture(RepeatEndIconNumber));
    EXPECT_TRUE(e.ValueLabelMouseDown("QrkLbl109", TMouseButton::Right));
    EXPECT_EQ(e.PopupTarget, (TCellRef{0, TRow::Action, 9}));

    EXPECT_FALSE(e.ValueLabelMouseDown("QrkLbl104", TMouseButton::Left));
    EXPECT_FALSE(e.ValueLabelMouseDown("QrkLbl105", TMouseButton::Right));  // no time there
    // A name of no value label of the shown page reads as column 0.
    PutStep(0, 0, 1, 1, 20);
    // The time put into column 0 is what lets this press succeed; without it, the fallback column
    // would be refused just as QrkLbl105 was.
    EXPECT_TRUE(e.ValueLabelMouseDown("QrkLbl114", TMouseButton::Right));
    EXPECT_EQ(e.PopupTarget, (TCellRef{0, TRow::Condition, 0}));
}

TEST_F(ColumnCommands, NameLookupsSearchTheShownPage)
{
    EXPECT_EQ(e.FindActionCellIndex("QrkImg2010"), 10);
    EXPECT_EQ(e.FindConditionCellIndex("QrkImg3023"), 23);
    EXPECT_EQ(e.FindValueLabelIndex("QrkLbl107"), 7);
    // The lookups within a row answer a failed search with 0, which cannot be told from a real
    // column 0. They also compare case. FindColumnIndex gives -1 instead, so only its result shows
    // whether the name was found.
    EXPECT_EQ(e.FindActionCellIndex("QrkImg3010"), 0);
    EXPECT_EQ(e.FindActionCellIndex("qrkimg2010"), 0);
    EXPECT_EQ(e.FindColumnIndex("QrkImg1017"), 17);
    EXPECT_EQ(e.FindColumnIndex("QrkImg3017"), 17);
    EXPECT_EQ(e.FindColumnIndex("QrkImg1024"), -1);  // the end slot belongs to no column
    EXPECT_EQ(e.FindColumnIndex("QrkLbl1017"), -1);
    Show(1);
    EXPECT_EQ(e.FindActionCellIndex("QrkImg215"), 5);
    EXPECT_EQ(e.FindActionCellIndex("QrkImg205"), 0);
    EXPECT_EQ(e.FindColumnIndex("QrkImg205"), -1);
    EXPECT_EQ(e.FindColumnIndex("QrkImg118"), -1);
}

TEST_F(ColumnCommands, DeleteEmptiesTheWholeStepAndKeepsItsMarker)
{
    DropOn(RepeatStartIconNumber, TRow::Top, 2);
    DropOn(MotionIconNumber(0), TRow::Action, 2);
    // Taken before the delete, to show that the command stays within its own column.
    const TColumn neighbour = Column(0, 3);
    RightClick(0, TRow::Action, 2);
    e.N4Click();
    // Built after the delete, since the caption is all that Emptied reads from it. The marker is
    // then put back by hand because deleting a step leaves the top cell alone.
    TColumn expected = Emptied(Column(0, 2));
    expected.Top = RepeatStartTag;
    expected.TopPicture = TPicture::FlatImage39;
    EXPECT_EQ(Column(0, 2), expected);
    EXPECT_EQ(Column(0, 3), neighbour);

    // Through the time's label: the condition's menu, the same whole step.
    DropOn(MotionIconNumber(1), TRow::Action, 5);
    DropOn(TimeIconNumber(4), TRow::Condition, 5);
    ASSERT_TRUE(e.ValueLabelMouseDown("QrkLbl105", TMouseButton::Right));
    e.N4Click();
    EXPECT_EQ(Column(0, 5), Emptied(Column(0, 5)));
}

TEST_F(ColumnCommands, DeleteTheCalibrationOrACallFreesItsColumn)
{
    DropOn(CalibrationIconNumber, TRow::Condition, 0);
    RightClick(0, TRow::Condition, 0);
    e.N4Click();
    EXPECT_EQ(Column(0, 0), Emptied(Column(0, 0)));

    DropOn(Sub1IconNumber, TRow::Action, 1);
    // Makes sure the call really blocked the condition cell; otherwise the comparison below would
    // pass without showing that the delete frees it again.
    ASSERT_EQ(Cell(0, TRow::Condition, 1).Tag, BlockedCell);
    RightClick(0, TRow::Action, 1);
    e.N4Click();
    EXPECT_EQ(Column(0, 1), Emptied(Column(0, 1)));
}

TEST_F(ColumnCommands, DeletingTheRepeatStartTakesEveryRepeatEndWithIt)
{
    Put(0, TRow::Top, 3, RepeatStartTag, TPicture::FlatImage39);
    Put(0, TRow::Top, 8, RepeatEndIconTag, TPicture::FlatImage35);
    Put(0, TRow::Top, EndSlot, RepeatEndIconTag, TPicture::FlatImage35);

    RightClick(0, TRow::Top, 8);
    e.N4Click();  // a repeat end: only that one
    EXPECT_EQ(Cell(0, TRow::Top, 8).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Top, 8).Picture, TPicture::FlatImage33);
    EXPECT_EQ(Cell(0, TRow::Top, 3).Tag, RepeatStartTag);
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, RepeatEndIconTag);

    // Put back so that the repeat start is deleted with one repeat end in a column and another in
    // the end slot.
    Put(0, TRow::Top, 8, RepeatEndIconTag, TPicture::FlatImage35);
    RightClick(0, TRow::Top, 3);
    e.N4Click();
    for (const int slot : {3, 8, EndSlot}) {
        EXPECT_EQ(Cell(0, TRow::Top, slot).Tag, EmptyCell) << slot;
        EXPECT_EQ(Cell(0, TRow::Top, slot).Picture, TPicture::FlatImage33) << slot;
    }
}

TEST_F(ColumnCommands, DeletingAFilesRepeatEndInAnActionCellLeavesAnEmptyActionCell)
{
    Put(0, TRow::Action, 6, RepeatEndIconTag, PaletteIconPicture(RepeatEndIconNumber));
    RightClick(0, TRow::Action, 6);
    e.N4Click();
    EXPECT_EQ(Cell(0, TRow::Action, 6).Tag, EmptyCell);
    // FlatImage32 is the empty picture of the action row and FlatImage33 that of the top row, so
    // the picture has to follow the cell's row, not the repeat-end tag found in it.
    EXPECT_EQ(Cell(0, TRow::Action, 6).Picture, TPicture::FlatImage32);
}

TEST_F(ColumnCommands, DeletingARoutineColumnPullsTheEndSlotIntoColumn23)
{
    const std::vector<TColumn> before = FillRoutine(7);

    RightClick(0, TRow::Condition, 5);
    e.N6Click();

    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Column(0, c), before[c]) << c;
    // Old columns 6 to 23 now stand in 5 to 22, and the repeat start has gone from slot 7 to 6
    // with them.
    for (int c = 5; c < 23; ++c) {
        EXPECT_EQ(Column(0, c), before[c + 1]) << c;
        ExpectPlaced28(0, c);
    }
    EXPECT_EQ(Cell(0, TRow::Top, 6).Tag, RepeatStartTag);
    // No column stands to the right of 23, so its step is emptied while its top cell takes over
    // the marker from the end slot, which becomes empty. The caption remains that of the old
    // column 23.
    TColumn last = Emptied(before[23]);
    last.Top = RepeatEndIconTag;
    last.TopPicture = TPicture::FlatImage35;
    EXPECT_EQ(Column(0, 23), last);
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Picture, TPicture::FlatImage33);
    EXPECT_EQ(e.UndoDepth, 1);

    // A single undo restores the shifted steps and the end slot together.
    e.Undo1Click();
    EXPECT_EQ(Columns(0), before);
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, RepeatEndIconTag);
}

TEST_F(ColumnCommands, DeletingTheColumnOfTheRepeatStartRemovesTheRepeatEndsFirst)
{
    Put(0, TRow::Top, 5, RepeatStartTag, TPicture::FlatImage39);
    Put(0, TRow::Top, 9, RepeatEndIconTag, TPicture::FlatImage35);
    Put(0, TRow::Top, EndSlot, RepeatEndIconTag, TPicture::FlatImage35);
    // Were the repeat ends still there when the columns shift, the one in slot 9 would move to 8
    // and the one in the end slot to column 23. The loop below would find them.
    RightClick(0, TRow::Top, 5);
    e.N6Click();
    for (int slot = 0; slot < TopSlotCount(0); ++slot)
        EXPECT_EQ(Cell(0, TRow::Top, slot).Tag, EmptyCell) << slot;
}

TEST_F(ColumnCommands, AddingARoutineColumnShiftsEverythingRightButTheEndSlot)
{
    const std::vector<TColumn> before = FillRoutine(4);

    RightClick(0, TRow::Action, 0);
    e.N7Click();

    EXPECT_EQ(Column(0, 0), Emptied(before[0]));
    // Old columns 0 to 22 now stand in 1 to 23, and the step that was in column 23 is lost. The
    // repeat start moves from 4 to 5, but the end slot keeps its marker.
    for (int c = 1; c < 24; ++c) {
        EXPECT_EQ(Column(0, c), before[c - 1]) << c;
        ExpectPlaced28(0, c);
    }
    EXPECT_EQ(Cell(0, TRow::Top, 5).Tag, RepeatStartTag);
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, RepeatEndIconTag);
}

TEST_F(ColumnCommands, OnASubroutinePageTheLastColumnEndsEmpty)
{
    Show(1);
    FillPage(1);
    FillPage(0);
    // The Routine's snapshot shows at the end that commands on page 1 leave another page's steps
    // alone.
    const std::vector<TColumn> before = Columns(1), routine = Columns(0);

    RightClick(1, TRow::Action, 2);
    e.N6Click();
    EXPECT_EQ(Column(1, 1), before[1]);
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(Column(1, c), before[c + 1]) << c;
    EXPECT_EQ(Column(1, 7), Emptied(before[7]));

    // With the last column as the target, nothing is left to shift, so deleting it only empties
    // it.
    RightClick(1, TRow::Condition, 7);
    FillPage(1);
    e.N6Click();
    EXPECT_EQ(Column(1, 6), before[6]);
    EXPECT_EQ(Column(1, 7), Emptied(before[7]));

    // No new press is needed, because the target is still column 7 from above. Adding there pushes
    // the old step off the page, which gives the same result as deleting it.
    FillPage(1);
    e.N7Click();
    EXPECT_EQ(Column(1, 6), before[6]);
    EXPECT_EQ(Column(1, 7), Emptied(before[7]));

    EXPECT_EQ(Columns(0), routine);
}

TEST_F(ColumnCommands, EveryCommandPushesOneStepEvenWhenItChangesNothing)
{
    // The end slot can be pressed and becomes the target, yet it belongs to no column, so adding
    // or deleting there moves nothing.
    const std::function<void()> commands[] = {
        [&] { RightClick(0, TRow::Action, 3); e.N4Click(); },           // an empty cell
        [&] { RightClick(0, TRow::Top, EndSlot); e.N6Click(); },        // no column
        [&] { RightClick(0, TRow::Top, EndSlot); e.N7Click(); },
        [&] { e.InitialMenu1Click(); },                                 // nothing to reset
    };
    int depth = 0;
    for (const auto& command : commands) {
        command();
        EXPECT_EQ(e.UndoDepth, ++depth);
        EXPECT_TRUE(e.UndoEnabled);
    }
    // Compared with BuiltEmpty rather than Emptied, so the captions must still be the "1" of the
    // build as well.
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(Column(0, c), BuiltEmpty()) << c;
    // The step is taken off the stack even though it restores an identical state.
    e.Undo1Click();
    EXPECT_EQ(e.UndoDepth, depth - 1);
}

TEST_F(ColumnCommands, ResetEmptiesEveryPageAndKeepsSettingsAndView)
{
    FillPage(0);
    FillPage(1);
    FillPage(2);
    Put(0, TRow::Top, 1, RepeatStartTag, TPicture::FlatImage39);
    Put(0, TRow::Top, EndSlot, RepeatEndIconTag, TPicture::FlatImage35);
    // These two are settings rather than steps, so the reset must leave the 99 and the 42 in
    // place. Neither the time nor the cycle setting returns to its start-up value.
    e.TimeLabels[5].Tag = 99;
    e.CycleLabel.Tag = 42;
    Show(2);
    const TColumn sub2Column4 = Column(2, 4);

    e.InitialMenu1Click();
    for (int page = 0; page < PageCount; ++page)
        for (int c = 0; c < ColumnCount(page); ++c)
            EXPECT_EQ(Column(page, c), Emptied(Column(page, c))) << page << ":" << c;
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, EmptyCell);
    EXPECT_EQ(e.TimeLabels[5].Tag, 99);
    EXPECT_EQ(e.CycleLabel.Tag, 42);
    // The reset empties pages 0 and 1 as well without leaving page 2, the one on show.
    EXPECT_EQ(e.ShownPage(), 2);

    e.Undo1Click();
    EXPECT_EQ(Column(2, 4).Action, sub2Column4.Action);
    EXPECT_EQ(Column(2, 4).Value, sub2Column4.Value);
    // The end slot lies outside Column, so its return has to be checked on its own.
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, RepeatEndIconTag);
}

}  // namespace
}  // namespace Mendrova
