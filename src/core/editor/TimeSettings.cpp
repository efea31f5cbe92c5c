#include "core/editor/Editor.h"

namespace Mendrova {

namespace {

// The columns of every page, in page order, with their value labels.
template <typename Visit>
void ForEachColumn(TEditor& editor, Visit visit)
{
    for (int page = 0; page < PageCount; ++page) {
        TGridPage& grid = editor.GridPages[page];
        for (int c = 0; c < ColumnCount(page); ++c)
            visit(grid.ActionCells[c], grid.ConditionCells[c], grid.ValueLabels[c]);
    }
}

void SetTime(TPaletteLabel& label, std::int32_t value)
{
    label.Tag = value;
    label.Caption = TimeText(value);
}

}  // namespace

void TEditor::TimeIconDblClick(int icon, const TTimeDialog& showTimeDialog)
{
    PushUndo();
    // Disarms the press of the double click, so that no drag is armed while the dialog is open.
    PaletteMouseUp(TMouseButton::Left);
    const int setting = IndexOf(PaletteIcon(icon).Tag);
    TPaletteLabel& label = TimeLabels.at(setting);
    std::int32_t value = label.Tag;
    if (showTimeDialog(value, TimeDialogTitle(setting))) {
        SetTime(label, value);
        PropagateTimeSetting(setting, label.Tag);
    }
    // The platform reports the double click's second press after this; it must arm nothing.
    IgnoreNextMouseDown = true;
}

void TEditor::CycleIconDblClick(const TCycleDialog& showCycleDialog)
{
    PushUndo();
    PaletteMouseUp(TMouseButton::Left);
    std::int32_t value = CycleLabel.Tag;
    if (showCycleDialog(value)) {
        CycleLabel.Tag = value;
        CycleLabel.Caption = CycleText(value);
        PropagateCycleCount(CycleLabel.Tag);
    }
    IgnoreNextMouseDown = true;
}

void TEditor::InitialTime1Click()
{
    PushUndo();
    for (int i = 0; i < TimeSettingCount; ++i) {
        SetTime(TimeLabels[i], DefaultTimeSetting(i));
        PropagateTimeSetting(i, DefaultTimeSetting(i));
    }
}

void TEditor::PropagateTimeSetting(int setting, std::int32_t value)
{
    ForEachColumn(*this, [&](const TCell&, const TCell& condition, TValueLabel& label) {
        if (HasKind(condition.Tag, TCommandKind::Time) && IndexOf(condition.Tag) == setting) {
            label.Tag = value;
            label.Caption = TimeText(value);
        }
    });
}

void TEditor::PropagateCycleCount(std::int32_t count)
{
    // Only an action-row repeat end (from a file) has a value label; the top-row markers have none.
    ForEachColumn(*this, [&](const TCell& action, const TCell&, TValueLabel& label) {
        if (HasKind(action.Tag, TCommandKind::RepeatEnd)) {
            label.Tag = count;
            label.Caption = CycleText(count);
        }
    });
}

}  // namespace Mendrova
