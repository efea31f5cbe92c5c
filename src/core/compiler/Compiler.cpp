/*
 * Turns each page's columns, from left to right, into byte pairs for the vehicle. A column yields
 * no step, one step for its action and condition, or a further one that closes a repeat.
 * CompileProgram runs CompilePage once per page, and the pages share only the editor's repeat
 * count.
 */
#include "core/compiler/Compiler.h"

#include "core/compiler/CommandByte.h"

namespace Mendrova {

namespace {

// The vehicle's command for an action cell; only the four motions the palette has count.
int ActionCommand(TCellTag action)
{
    // Any other kind, including a blocked cell's 15, gives None, so the column's condition can
    // still form a step.
    switch (KindOf(action)) {
    case TCommandKind::Motion:
        switch (IndexOf(action)) {
        case 0: return CommandByte::Go;
        case 1: return CommandByte::LeftTurn;
        case 2: return CommandByte::RightTurn;
        case 3: return CommandByte::Pulse;
        default: return CommandByte::None;
        }
    case TCommandKind::CallSub1: return CommandByte::CallSub1;
    case TCommandKind::CallSub2: return CommandByte::CallSub2;
    case TCommandKind::Touch: return CommandByte::Touch;
    default: return CommandByte::None;
    }
}

void Append(TCommandBlock& block, std::uint8_t commandByte, std::uint8_t parameter)
{
    block.push_back(commandByte);
    block.push_back(parameter);
}

}  // namespace

TCommandBlock CompilePage(const TEditor& editor, int page)
{
    const TGridPage& grid = editor.GridPages.at(page);
    // The repeat count is global; the value bits copied into a marker's code are never read.
    const auto cycles = std::uint8_t(editor.CycleLabel.Tag & 0xFF);
    TCommandBlock block;

    for (int column = 0; column < ColumnCount(page); ++column) {
        const TCellTag top = grid.TopCells[column].Tag;
        const TCellTag action = grid.ActionCells[column].Tag;
        const TCellTag condition = grid.ConditionCells[column].Tag;
        // Leaving here keeps a value still held by the label of an empty column from becoming a
        // step.
        if (top == EmptyCell && action == EmptyCell && condition == EmptyCell)
            continue;

        // A time's parameter is the column's own copy of the setting, not the code's value bits.
        auto parameter = std::uint8_t(grid.ValueLabels[column].Tag & 0xFF);
        // Without a condition the label's value stays as the parameter; a sensor test replaces it
        // with its index, 0 to 8.
        int conditionField = CommandByte::NoCondition;
        if (HasKind(condition, TCommandKind::Time)) {
            conditionField = CommandByte::TimeCondition;
        } else if (HasKind(condition, TCommandKind::Sensor)) {
            conditionField = CommandByte::SensorCondition;
            parameter = std::uint8_t(IndexOf(condition));
        }

        // Go for 1.0 second gives 1 + 16 = 0x11 with parameter 10; a repeat start above it makes
        // the byte 0x91.
        const std::uint8_t commandByte = CommandByte::Make(ActionCommand(action), conditionField,
                                                           HasKind(top, TCommandKind::RepeatStart));
        // A column holding just a repeat end, with label value 0, adds no step of its own. A lone
        // repeat start still gives 0x80 and is kept.
        if (commandByte != 0 || parameter != 0)
            Append(block, commandByte, parameter);
        // Written after the column's own step, so that step belongs to the repeated stretch. The
        // column's condition bits go along: under a time the byte is 0x15.
        if (HasKind(top, TCommandKind::RepeatEnd))
            Append(block, CommandByte::Make(CommandByte::RepeatEnd, conditionField), cycles);
    }

    // The end slot lies beyond the loop's last column and has no condition cell, so its byte is
    // plain 0x05.
    if (page == RoutinePage && HasKind(grid.TopCells[EndSlot].Tag, TCommandKind::RepeatEnd))
        Append(block, CommandByte::Make(CommandByte::RepeatEnd, CommandByte::NoCondition), cycles);
    return block;
}

TProgramBlocks CompileProgram(const TEditor& editor)
{
    return {CompilePage(editor, 0), CompilePage(editor, 1), CompilePage(editor, 2)};
}

}  // namespace Mendrova
