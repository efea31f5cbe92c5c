/*
 * Keeps the editor's undo history as an array of whole-state snapshots and writes one back on
 * demand. Slots 1 to UndoDepth hold the history, oldest first, while slot 0 is the working copy a
 * restore reads. A push copies tags, label values and tabs out of the editor; an undo copies the
 * top snapshot to slot 0 and writes it back, rebuilding pictures and captions from the stored
 * values. A handler has to push before it changes anything, because the snapshot is the state to
 * return to.
 */
#include "core/editor/Editor.h"

#include <algorithm>

namespace Mendrova {

namespace {

// The picture that goes with a code in a row. None where the editor stores no such code (only
// a file brings one), and then the cell keeps the picture it has.
std::optional<TPicture> RowPicture(TRow row, TCellTag tag)
{
    const bool top = row == TRow::Top;
    if (tag == EmptyCell)
        return top ? TPicture::FlatImage33 : TPicture::FlatImage32;
    if (tag == BlockedCell)
        return top ? TPicture::FlatImage41 : TPicture::FlatImage40;

    const TCommandKind kind = KindOf(tag);
    const int index = IndexOf(tag);
    switch (row) {
    case TRow::Top:
        if (kind == TCommandKind::RepeatEnd)
            return TPicture::FlatImage35;
        if (kind == TCommandKind::RepeatStart)
            return TPicture::FlatImage39;
        break;
    case TRow::Action:
        switch (kind) {
        // The bound keeps an index beyond the known motions from becoming an icon number; such a
        // tag ends up with no picture.
        case TCommandKind::Motion:
            if (index < MotionCount)
                return PaletteIconPicture(MotionIconNumber(index));
            break;
        case TCommandKind::RepeatEnd: return PaletteIconPicture(RepeatEndIconNumber);
        case TCommandKind::CallSub1: return PaletteIconPicture(Sub1IconNumber);
        case TCommandKind::CallSub2: return PaletteIconPicture(Sub2IconNumber);
        case TCommandKind::Touch: return PaletteIconPicture(TouchIconNumber);
        default: break;
        }
        break;
    case TRow::Condition:
        if (kind == TCommandKind::Time && index < TimeSettingCount)
            return PaletteIconPicture(TimeIconNumber(index));
        if (kind == TCommandKind::Sensor && index < SensorConditionCount)
            return PaletteIconPicture(SensorIconNumber(index));
        break;
    }
    return std::nullopt;
}

void RestoreCell(TCell& cell, TRow row, TCellTag tag)
{
    // The tag is stored even when no picture matches, so an unknown code survives the restore and
    // later snapshots.
    cell.Tag = tag;
    if (const std::optional<TPicture> picture = RowPicture(row, tag))
        cell.Picture = *picture;
}

}  // namespace

void TEditor::UpdateUndoMenu() { UndoEnabled = UndoDepth > 0; }

void TEditor::PushUndo()
{
    // At the limit the oldest snapshot, in slot 1, is dropped by moving the others down one, and
    // the depth stays put. The ranges overlap, which std::copy allows when it copies towards the
    // front.
    if (UndoDepth == UndoLimit)
        std::copy(Snapshots.begin() + 2, Snapshots.end(), Snapshots.begin() + 1);
    else
        ++UndoDepth;
    TakeSnapshot(Snapshots[UndoDepth]);
    UpdateUndoMenu();
}

void TEditor::TakeSnapshot(TEditorSnapshot& snapshot) const
{
    for (int i = 0; i < TimeSettingCount; ++i)
        snapshot.TimeValues[i] = TimeLabels[i].Tag;
    snapshot.CycleValue = CycleLabel.Tag;

    for (int p = 0; p < PageCount; ++p) {
        const TGridPage& page = GridPages[p];
        const TPageBlockView block = PageBlock(snapshot, p);
        for (int i = 0; i < TopSlotCount(p); ++i)
            block.TopTags[i] = page.TopCells[i].Tag;
        for (int c = 0; c < ColumnCount(p); ++c) {
            block.ActionTags[c] = page.ActionCells[c].Tag;
            block.ConditionTags[c] = page.ConditionCells[c].Tag;
            const TValueLabel& label = page.ValueLabels[c];
            // The routine page stores the bare tag, other pages pack it with the label's displayed
            // position. A restore uses just the low byte of either form.
            if (p == RoutinePage) {
                block.ValueWords[c] = label.Tag;
            } else {
                const TRect shown = Displayed(p, label.Bounds);
                block.ValueWords[c] = PackedValueLabel(shown.Left, shown.Top, label.Tag);
            }
            // Taken from the cells, so that a restore can tell a time from a cycle count when it
            // writes the caption.
            block.ValueKinds[c] = std::uint8_t(ValueKind(page.ActionCells[c].Tag, page.ConditionCells[c].Tag));
        }
    }
    snapshot.PaletteTab = std::uint8_t(FlatTab1.TabIndex());
    snapshot.PageTab = std::uint8_t(FlatTab2.TabIndex());
}

void TEditor::Undo1Click()
{
    if (UndoDepth == 0)
        return;
    // The depth drops before the restore, which then finds the tabs at the new depth: undoing from
    // 3 takes the cells of slot 3 and the tabs of slot 2.
    --UndoDepth;
    Snapshots[0] = Snapshots[UndoDepth + 1];
    RestoreSnapshot(true);
    UpdateUndoMenu();
}

void TEditor::RestoreSnapshot(bool fromUndo)
{
    TEditorSnapshot& source = Snapshots[0];
    for (int i = 0; i < TimeSettingCount; ++i) {
        TimeLabels[i].Tag = source.TimeValues[i];
        TimeLabels[i].Caption = TimeText(TimeLabels[i].Tag);
    }
    CycleLabel.Tag = source.CycleValue;
    CycleLabel.Caption = CycleText(CycleLabel.Tag);

    for (int p = 0; p < PageCount; ++p) {
        TGridPage& page = GridPages[p];
        const TPageBlockView block = PageBlock(source, p);
        for (int c = 0; c < TopSlotCount(p); ++c) {
            RestoreCell(page.TopCells[c], TRow::Top, block.TopTags[c]);
            if (c >= ColumnCount(p))
                break;  // the end slot has no column under it
            RestoreCell(page.ActionCells[c], TRow::Action, block.ActionTags[c]);
            RestoreCell(page.ConditionCells[c], TRow::Condition, block.ConditionTags[c]);

            TValueLabel& label = page.ValueLabels[c];
            // The mask strips a packed position, which PlaceLabel works out afresh, and keeps 0 to
            // 255, so a bare 300 comes back as 44. Zero means no value: the label is hidden and
            // its caption left alone.
            label.Tag = block.ValueWords[c] & 0xFF;
            if (label.Tag == 0) {
                label.Visible = false;
                continue;
            }
            PlaceLabel(p, c, -3);
            switch (TValueKind(block.ValueKinds[c])) {
            case TValueKind::Time: label.Caption = TimeText(label.Tag); break;
            case TValueKind::Cycles: label.Caption = CycleText(label.Tag); break;
            case TValueKind::None: break;
            }
            label.Visible = true;
        }
    }

    // After an undo the tabs come from the snapshot below the restored one.
    int palette = 0, page = 0;
    if (!fromUndo) {
        palette = source.PaletteTab;
        page = source.PageTab;
    } else if (UndoDepth > 1) {
        palette = Snapshots[UndoDepth].PaletteTab;
        page = Snapshots[UndoDepth].PageTab;
    }
    // The subroutine tabs must be visible before the page is assigned.
    FlatTab1.SetTabIndex(page >= 1 ? 0 : palette);
    FlatTab2.SetTabIndex(page);
}

}  // namespace Mendrova
