/*
 * Checks how editor cells become command bytes, by filling grid cells directly and comparing the
 * blocks CompileProgram returns. Commands come in pairs: the first byte combines 0x80 for a repeat
 * start, 0x10 for a time or 0x20 for a sensor, and an action index; the second is the parameter.
 * Each test starts from an editor that has just run FormCreate, so columns it leaves alone add no
 * bytes.
 */
#include <gtest/gtest.h>

#include "core/compiler/Compiler.h"

namespace Mendrova {
namespace {

// Cell tags and command indices run in different orders: Go 0x10 compiles to 1, LeftTurn 0x11 to
// 3, RightTurn 0x12 to 2 and FourthMotion 0x13 to 4.
constexpr TCellTag Go = 0x10, LeftTurn = 0x11, RightTurn = 0x12, FourthMotion = 0x13;
constexpr TCellTag CallSub1 = 0x60, CallSub2 = 0x70, Touch = 0x80;
constexpr TCellTag RepeatStart = RepeatStartTag, RepeatEnd = RepeatEndIconTag;
// The offset n becomes the parameter byte: Sensor(3) is tag 0x33 and compiles to 0x03. Sensor(8)
// is the calibration.
constexpr TCellTag Sensor(int n) { return 0x30 + n; }

struct TColumn {
    TCellTag Top = EmptyCell, Action = EmptyCell, Condition = EmptyCell;
    std::int32_t Value = 0;
};

class Compiler : public testing::Test {
protected:
    void SetUp() override { editor.FormCreate(); }

    // Writes tags only, past the editor's drop handling, so a test can build columns that dropping
    // would not give. All four tags are overwritten, which leaves nothing of an earlier column
    // behind.
    void Set(int page, int column, const TColumn& c)
    {
        TGridPage& grid = editor.GridPages[page];
        grid.TopCells[column].Tag = c.Top;
        grid.ActionCells[column].Tag = c.Action;
        grid.ConditionCells[column].Tag = c.Condition;
        grid.ValueLabels[column].Tag = c.Value;
    }

    TEditor editor;
};

TEST_F(Compiler, FirstWorkedProgram)
{
    Set(0, 0, {EmptyCell, Go, TimeIconTag(0), 10});
    Set(0, 1, {EmptyCell, LeftTurn, Sensor(0), 0});
    Set(0, 3, {RepeatStart, RightTurn, TimeIconTag(2), 30});
    Set(0, 4, {RepeatEnd, FourthMotion, TimeIconTag(4), 50});
    Set(0, 5, {EmptyCell, CallSub1, BlockedCell, 0});
    Set(0, 6, {EmptyCell, Touch, BlockedCell, 0});
    Set(1, 0, {EmptyCell, Go, TimeIconTag(1), 20});
    Set(1, 1, {EmptyCell, LeftTurn, TimeIconTag(0), 10});

    // Column 2 is empty and leaves no gap in the bytes. Column 4 gives two pairs, its own step
    // 0x14 0x32 and then the repeat end 0x15 0x05, whose parameter is the cycle count of a fresh
    // editor.
    const TProgramBlocks blocks = CompileProgram(editor);
    EXPECT_EQ(blocks.Routine, (TCommandBlock{0x11, 0x0A, 0x23, 0x00, 0x92, 0x1E, 0x14, 0x32, 0x15, 0x05,
                                             0x06, 0x00, 0x08, 0x00}));
    EXPECT_EQ(blocks.Sub1, (TCommandBlock{0x11, 0x14, 0x13, 0x0A}));
    EXPECT_TRUE(blocks.Sub2.empty());
}

TEST_F(Compiler, SecondWorkedProgramWithCalibrationAndEndSlot)
{
    Set(0, 0, {BlockedCell, BlockedCell, Sensor(8), 0});
    Set(0, 1, {RepeatStart, Go, Sensor(1), 0});
    editor.GridPages[0].TopCells[EndSlot].Tag = RepeatEnd;
    editor.CycleLabel.Tag = 3;

    // The repeat end from the end slot is a bare 0x05 and takes no sensor bit from column 1,
    // unlike a repeat end that shares a column with a condition.
    EXPECT_EQ(CompileProgram(editor).Routine, (TCommandBlock{0x20, 0x08, 0xA1, 0x01, 0x05, 0x03}));
}

TEST_F(Compiler, FreshEditorGivesThreeEmptyBlocks)
{
    const TProgramBlocks blocks = CompileProgram(editor);
    EXPECT_TRUE(blocks.Routine.empty());
    EXPECT_TRUE(blocks.Sub1.empty());
    EXPECT_TRUE(blocks.Sub2.empty());
}

// One column of the Routine, with the cycle count 7.
TEST_F(Compiler, SingleColumns)
{
    struct Case { const char* what; TColumn column; TCommandBlock expected; };
    // Take "repeat end over a time": 0x11 is 0x10 for the time plus 1 for Go, and 0x0F is the
    // label's 15. The repeat end follows as 0x15, the same 0x10 plus 5, with the cycle count 0x07.
    const Case cases[] = {
        {"empty cells with a value", {EmptyCell, EmptyCell, EmptyCell, 25}, {}},
        {"lone repeat start", {RepeatStart}, {0x80, 0x00}},
        {"lone repeat end", {RepeatEnd}, {0x05, 0x07}},
        {"calibration", {BlockedCell, BlockedCell, Sensor(8), 0}, {0x20, 0x08}},
        {"Go", {EmptyCell, Go}, {0x01, 0x00}},
        {"Left turn", {EmptyCell, LeftTurn}, {0x03, 0x00}},
        {"Right turn", {EmptyCell, RightTurn}, {0x02, 0x00}},
        {"fourth motion", {EmptyCell, FourthMotion}, {0x04, 0x00}},
        {"call Sub1", {EmptyCell, CallSub1, BlockedCell}, {0x06, 0x00}},
        {"call Sub2", {EmptyCell, CallSub2, BlockedCell}, {0x07, 0x00}},
        {"touch", {EmptyCell, Touch, BlockedCell}, {0x08, 0x00}},
        {"repeat end over a time", {RepeatEnd, Go, TimeIconTag(0), 15}, {0x11, 0x0F, 0x15, 0x07}},
        {"repeat end over a sensor", {RepeatEnd, Go, Sensor(2), 0}, {0x21, 0x02, 0x25, 0x07}},
        {"repeat start over a time only", {RepeatStart, EmptyCell, TimeIconTag(1), 20}, {0x90, 0x14}},
        // The code still says 1.0 s from start-up; the label holds the setting now in force.
        {"time from the label, not the code", {EmptyCell, Go, TimeIconTag(0), 25}, {0x11, 0x19}},
        {"low byte of the label", {EmptyCell, Go, TimeIconTag(0), 0x1234}, {0x11, 0x34}},
        {"sensor index, not the label", {EmptyCell, Go, Sensor(3), 9}, {0x21, 0x03}},
        {"blocked top over Go", {BlockedCell, Go}, {0x01, 0x00}},
        // Only a program file puts a repeat end into an action cell: no command.
        {"repeat end as an action", {EmptyCell, RepeatEnd, TimeIconTag(0), 10}, {0x10, 0x0A}},
        {"repeat end as an action alone", {EmptyCell, RepeatEnd}, {}},
        {"motion index past the palette", {EmptyCell, 0x1F}, {}},
        {"time in the action row", {EmptyCell, TimeIconTag(0), EmptyCell, 0}, {}},
    };
    // Differs from the fresh editor's 5, so the repeat-end rows also show that the count is read
    // from the label.
    editor.CycleLabel.Tag = 7;
    for (const auto& c : cases) {
        Set(0, 0, c.column);
        EXPECT_EQ(CompileProgram(editor).Routine, c.expected) << c.what;
    }
}

TEST_F(Compiler, EndSlotComesLastAndOnlyForARepeatEnd)
{
    Set(0, 23, {EmptyCell, Go});
    Set(0, 0, {RepeatStart, LeftTurn});
    editor.GridPages[0].TopCells[EndSlot].Tag = RepeatEnd;
    // Bytes follow column position, not the order in which the cells were filled. Column 0 gives
    // 0x83, column 23 gives 0x01, and the end slot closes the block.
    EXPECT_EQ(CompileProgram(editor).Routine, (TCommandBlock{0x83, 0x00, 0x01, 0x00, 0x05, 0x05}));

    for (TCellTag other : {RepeatStart, BlockedCell, Go}) {
        editor.GridPages[0].TopCells[EndSlot].Tag = other;
        EXPECT_EQ(CompileProgram(editor).Routine, (TCommandBlock{0x83, 0x00, 0x01, 0x00})) << std::hex << other;
    }
}

TEST_F(Compiler, SubroutinePagesReadTheirEightColumnsOnly)
{
    Set(2, 0, {RepeatStart, Go});
    Set(2, 7, {RepeatEnd, RightTurn, Sensor(7), 0});
    Set(2, 8, {EmptyCell, Go});  // past the page's columns
    editor.GridPages[2].TopCells[EndSlot].Tag = RepeatEnd;
    editor.CycleLabel.Tag = 255;

    // The 0x25 0xFF pair comes from the repeat end in column 7. Neither the Go in column 8 nor the
    // end slot of this page adds a byte.
    const TProgramBlocks blocks = CompileProgram(editor);
    EXPECT_EQ(blocks.Sub2, (TCommandBlock{0x81, 0x00, 0x22, 0x07, 0x25, 0xFF}));
    EXPECT_TRUE(blocks.Routine.empty());
    EXPECT_TRUE(blocks.Sub1.empty());
}

}  // namespace
}  // namespace Mendrova
