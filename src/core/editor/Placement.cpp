/*
 * Decides where a dragged command may land on the editor's grids and completes its column once it
 * has landed. Admits is the gate: it ties the command's kind to one row, checks page and index,
 * then applies that row's rules through the smaller predicates. ApplyActionDrop and
 * ApplyConditionDrop read the tag already stored in the cell and set the neighbouring cells and
 * the value label to match. Sensor drops depend on the stored CalibrationFirst flag, so
 * CheckCalibrationFirst has to run after the Routine's first condition changes and before the next
 * Admits.
 */
#include "core/editor/Editor.h"

namespace Mendrova {

std::optional<TRow> DropRowOf(TCommandKind kind)
{
    switch (kind) {
    case TCommandKind::RepeatEnd:
    case TCommandKind::RepeatStart: return TRow::Top;
    case TCommandKind::Motion:
    case TCommandKind::CallSub1:
    case TCommandKind::CallSub2:
    case TCommandKind::Touch: return TRow::Action;
    case TCommandKind::Time:
    case TCommandKind::Sensor: return TRow::Condition;
    case TCommandKind::None: break;
    }
    return std::nullopt;
}

bool TEditor::CheckCalibrationFirst()
{
    // Taken from the Routine whichever page is shown: the sensors are calibrated there only.
    CalibrationFirst = IsCalibrationCell(RoutinePage, 0);
    return CalibrationFirst;
}

bool TEditor::IsCalibrationCell(int page, int index) const
{
    return IsCalibration(GridPages.at(page).ConditionCells.at(index).Tag);
}

bool TEditor::TopRowHasKind(TCommandKind kind) const
{
    for (const TCell& cell : GridPages[RoutinePage].TopCells)
        if (HasKind(cell.Tag, kind))
            return true;
    return false;
}

// The leftmost repeat start wins. On false, slot keeps whatever the caller put in it.
bool TEditor::FindRepeatStart(int& slot) const
{
    const auto& top = GridPages[RoutinePage].TopCells;
    for (int i = 0; i < TopSlotCount(RoutinePage); ++i) {
        if (HasKind(top[i].Tag, TCommandKind::RepeatStart)) {
            slot = i;
            return true;
        }
    }
    return false;
}

bool TEditor::CanDropCondition(int page, int index, TCellTag dragged) const
{
    const TCommandKind kind = KindOf(dragged);
    // Tested before the sensor rule because a calibration is itself of kind Sensor: with
    // CalibrationFirst still false, that rule would refuse the very drop that makes it true.
    if (IsCalibration(dragged))
        return index == 0;
    if (kind == TCommandKind::Sensor && !CalibrationFirst)
        return false;
    if (kind != TCommandKind::Time && kind != TCommandKind::Sensor)
        return false;
    // A condition belongs under a command; a blocked action cell counts as one.
    return GridPages.at(page).ActionCells.at(index).Tag != EmptyCell;
}

bool TEditor::Admits(TCellTag dragged, int page, TRow row, int index) const
{
    const TCommandKind kind = KindOf(dragged);
    // A kind without a row gives nullopt, which differs from every row and is refused here. The
    // page test must precede the unchecked GridPages[page] below.
    if (DropRowOf(kind) != row || page < 0 || page >= PageCount || index < 0)
        return false;
    const TGridPage& grid = GridPages[page];

    switch (row) {
    case TRow::Top: {
        if (page != RoutinePage || index >= TopSlotCount(page))
            return false;
        if (kind == TCommandKind::RepeatEnd) {
            int start = 0;
            // A repeat end needs a start to its left: with the start in slot 2, slot 3 is the
            // first one accepted.
            if (!FindRepeatStart(start) || index <= start)
                return false;
        }
        return grid.TopCells[index].Tag != BlockedCell && !TopRowHasKind(kind);
    }
    case TRow::Action:
        return index < ColumnCount(page) && grid.ActionCells[index].Tag != BlockedCell;
    case TRow::Condition:
        // The column bound is tested first, since the later operands index cells with it. A
        // calibration already in the cell cannot be replaced by a drop.
        return index < ColumnCount(page) && grid.ConditionCells[index].Tag != BlockedCell &&
               CanDropCondition(page, index, dragged) && !IsCalibrationCell(page, index);
    }
    return false;
}

void TEditor::ApplyActionDrop(int page, int index)
{
    TGridPage& grid = GridPages.at(page);
    TCell& condition = grid.ConditionCells.at(index);
    TValueLabel& label = grid.ValueLabels[index];

    switch (KindOf(grid.ActionCells[index].Tag)) {
    case TCommandKind::Motion: {
        // A motion always starts out with time setting 1, whatever condition was there.
        const int timeIcon = TimeIconNumber(0);
        Assign(condition, PaletteIcon(timeIcon).Tag, PaletteIconPicture(timeIcon));
        PlaceLabel(page, index, 0);
        label.Caption = TimeLabels[0].Caption;
        label.Tag = TimeLabels[0].Tag;
        label.Visible = true;
        if (grid.TopCells[index].Tag == BlockedCell)
            EmptyTop(grid.TopCells[index]);
        break;
    }
    case TCommandKind::CallSub1:
    case TCommandKind::CallSub2:
    case TCommandKind::Touch:
        // These commands take no condition. Blocking the cell also makes Admits refuse later
        // condition drops in this column.
        EmptyLabel(label);
        Assign(condition, BlockedCell, TPicture::FlatImage40);
        break;
    default: break;
    }
}

void TEditor::ApplyConditionDrop(int page, int index)
{
    TGridPage& grid = GridPages.at(page);
    const TCellTag tag = grid.ConditionCells.at(index).Tag;
    TValueLabel& label = grid.ValueLabels[index];

    switch (KindOf(tag)) {
    case TCommandKind::Time: {
        // The label shows the setting as it is now, not the value the icon's code was born with.
        const TPaletteLabel& setting = TimeLabels.at(SettingOf(tag));
        // Hidden while caption and place change, so the old text is not shown at the new place.
        label.Visible = false;
        label.Caption = setting.Caption;
        label.Tag = setting.Tag;
        PlaceLabel(page, index, 0);
        label.Visible = true;
        break;
    }
    case TCommandKind::Sensor:
        // A calibration takes the whole column: with top and action blocked, Admits lets nothing
        // more into it.
        if (IsCalibration(tag)) {
            Assign(grid.TopCells[index], BlockedCell, TPicture::FlatImage41);
            Assign(grid.ActionCells[index], BlockedCell, TPicture::FlatImage40);
        }
        EmptyLabel(label);
        break;
    default: break;
    }
}

}  // namespace Mendrova
