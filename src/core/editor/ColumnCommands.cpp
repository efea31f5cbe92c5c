#include "core/editor/Editor.h"

#include <algorithm>

namespace Mendrova {

namespace {

// The page the commands work on: the program-page strip's TabIndex, which the strip keeps in
// range and which equals the page number since only trailing tabs are ever hidden.
int ActivePage(const TEditor& editor) { return editor.FlatTab2.TabIndex(); }

void EmptyCellOfRow(TCell& cell, TRow row)
{
    if (row == TRow::Top)
        TEditor::EmptyTop(cell);
    else
        TEditor::EmptyBig(cell);
}

void CopyCell(TCell& to, const TCell& from) { TEditor::Assign(to, from.Tag, from.Picture); }

// The first column of the active page whose component in that row has the name, or -1.
int FindInRow(const TEditor& editor, TGridPrefix prefix, const std::string& name)
{
    const int page = ActivePage(editor);
    for (int c = 0; c < ColumnCount(page); ++c)
        if (GridName(prefix, page, c) == name)
            return c;
    return -1;
}

// Moving a column's content: the cells' codes and pictures, the value label's caption, value and
// visibility; the label is placed again over its new cell.
void MoveColumn(TEditor& editor, int page, int from, int to)
{
    TGridPage& grid = editor.GridPages.at(page);
    CopyCell(grid.ActionCells.at(to), grid.ActionCells.at(from));
    CopyCell(grid.ConditionCells[to], grid.ConditionCells[from]);
    TValueLabel& label = grid.ValueLabels[to];
    const TValueLabel& source = grid.ValueLabels[from];
    label.Caption = source.Caption;
    label.Tag = source.Tag;
    label.Visible = source.Visible;
    editor.PlaceLabel(page, to, -3);
}

void EmptyColumn(TEditor& editor, int page, int column)
{
    TGridPage& grid = editor.GridPages.at(page);
    TEditor::EmptyTop(grid.TopCells.at(column));
    TEditor::EmptyBig(grid.ActionCells[column]);
    TEditor::EmptyBig(grid.ConditionCells[column]);
    TEditor::EmptyLabel(grid.ValueLabels[column]);
}

// The column of the cell whose menu is open, -1 for the end slot, which belongs to none.
int TargetColumn(const TEditor& editor)
{
    return editor.PopupTarget ? editor.FindColumnIndex(editor.Name(*editor.PopupTarget)) : -1;
}

// On the Routine the top row runs through the end slot, whose content moves above column 23.
void DeleteColumn(TEditor& editor, int page, int c)
{
    TGridPage& grid = editor.GridPages[page];
    const int columns = ColumnCount(page);
    const int places = TopSlotCount(page);
    editor.ClearRepeatEnds(grid.TopCells[c].Tag);
    for (int j = c; j <= places - 2; ++j)
        CopyCell(grid.TopCells[j], grid.TopCells[j + 1]);
    for (int j = c; j <= columns - 2; ++j)
        MoveColumn(editor, page, j + 1, j);
    TEditor::EmptyBig(grid.ActionCells[columns - 1]);
    TEditor::EmptyBig(grid.ConditionCells[columns - 1]);
    TEditor::EmptyLabel(grid.ValueLabels[columns - 1]);
    TEditor::EmptyTop(grid.TopCells[places - 1]);
}

// The last column's content is lost; the Routine's end slot stays where it is.
void AddColumn(TEditor& editor, int page, int c)
{
    TGridPage& grid = editor.GridPages[page];
    for (int j = ColumnCount(page) - 2; j >= c; --j) {
        CopyCell(grid.TopCells[j + 1], grid.TopCells[j]);
        MoveColumn(editor, page, j, j + 1);
    }
    EmptyColumn(editor, page, c);
}

}  // namespace

bool TEditor::CellMouseDown(TCellRef cell, TMouseButton button)
{
    if (button != TMouseButton::Right)
        return false;
    PopupTarget = cell;
    const TCellTag tag = GridPages.at(cell.Page).Cell(cell.Row, cell.Index).Tag;
    DeleteEnabled = tag != EmptyCell && tag != BlockedCell;
    return true;
}

bool TEditor::ValueLabelMouseDown(const std::string& name, TMouseButton button)
{
    const int page = ActivePage(*this);
    const int c = FindValueLabelIndex(name);
    const TGridPage& grid = GridPages[page];
    if (HasKind(grid.ActionCells[c].Tag, TCommandKind::RepeatEnd))
        return CellMouseDown({page, TRow::Action, c}, button);
    if (HasKind(grid.ConditionCells[c].Tag, TCommandKind::Time))
        return CellMouseDown({page, TRow::Condition, c}, button);
    return false;
}

int TEditor::FindValueLabelIndex(const std::string& name) const
{
    return std::max(0, FindInRow(*this, TGridPrefix::ValueLabel, name));
}

int TEditor::FindActionCellIndex(const std::string& name) const
{
    return std::max(0, FindInRow(*this, TGridPrefix::ActionCell, name));
}

int TEditor::FindConditionCellIndex(const std::string& name) const
{
    return std::max(0, FindInRow(*this, TGridPrefix::ConditionCell, name));
}

int TEditor::FindColumnIndex(const std::string& name) const
{
    const int page = ActivePage(*this);
    for (int c = 0; c < ColumnCount(page); ++c)
        for (const TGridPrefix prefix : {TGridPrefix::TopCell, TGridPrefix::ActionCell, TGridPrefix::ConditionCell})
            if (GridName(prefix, page, c) == name)
                return c;
    return -1;
}

void TEditor::ClearRepeatEnds(TCellTag tag)
{
    if (!HasKind(tag, TCommandKind::RepeatStart))
        return;
    const int page = ActivePage(*this);
    for (int i = 0; i < TopSlotCount(page); ++i)
        if (HasKind(GridPages[page].TopCells[i].Tag, TCommandKind::RepeatEnd))
            EmptyTop(GridPages[page].TopCells[i]);
}

void TEditor::N4Click()
{
    PushUndo();
    if (!PopupTarget)
        return;
    const TCellRef target = *PopupTarget;
    TCell& cell = GridPages.at(target.Page).Cell(target.Row, target.Index);
    TGridPage& grid = GridPages[ActivePage(*this)];

    // Emptying one half of a step empties the whole step of its column.
    const auto emptyStep = [&](int c, TCell& otherHalf) {
        EmptyCellOfRow(cell, target.Row);
        EmptyBig(otherHalf);
        EmptyLabel(grid.ValueLabels[c]);
        if (grid.TopCells[c].Tag == BlockedCell)
            EmptyTop(grid.TopCells[c]);
    };

    switch (KindOf(cell.Tag)) {
    case TCommandKind::Motion:
    case TCommandKind::CallSub1:
    case TCommandKind::CallSub2:
    case TCommandKind::Touch: {
        const int c = FindActionCellIndex(Name(target));
        emptyStep(c, grid.ConditionCells[c]);
        break;
    }
    case TCommandKind::Time:
    case TCommandKind::Sensor: {
        const int c = FindConditionCellIndex(Name(target));
        emptyStep(c, grid.ActionCells[c]);
        break;
    }
    case TCommandKind::RepeatEnd:
    case TCommandKind::RepeatStart:
        ClearRepeatEnds(cell.Tag);
        // A marker lies in the top row; one that a file put into a big cell empties as a big cell.
        EmptyCellOfRow(cell, target.Row);
        break;
    default: break;
    }
}

void TEditor::N6Click()
{
    PushUndo();
    if (const int c = TargetColumn(*this); c >= 0)
        DeleteColumn(*this, ActivePage(*this), c);
}

void TEditor::N7Click()
{
    PushUndo();
    if (const int c = TargetColumn(*this); c >= 0)
        AddColumn(*this, ActivePage(*this), c);
}

void TEditor::InitialMenu1Click()
{
    PushUndo();
    for (int page = 0; page < PageCount; ++page)
        for (int c = 0; c < ColumnCount(page); ++c)
            EmptyColumn(*this, page, c);
    EmptyTop(GridPages[RoutinePage].TopCells[EndSlot]);
}

}  // namespace Mendrova
