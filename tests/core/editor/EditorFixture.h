#pragma once
// A started editor and the mouse gestures of a palette drag, in the form's client coordinates.

#include <gtest/gtest.h>

#include "core/editor/Editor.h"

namespace Mendrova {

class EditorTest : public ::testing::Test {
protected:
    EditorTest()
    {
        e.FormCreate();
        e.FormShow();
    }

    TCell& Cell(int page, TRow row, int index) { return e.GridPages.at(page).Cell(row, index); }
    TValueLabel& Label(int page, int column) { return e.GridPages.at(page).ValueLabels.at(column); }
    TRect CellInForm(int page, TRow row, int index) { return e.InForm(page, Cell(page, row, index).Bounds()); }
    void Show(int page) { e.FlatTab2.SetTabIndex(page); }

    // A code put straight into a cell, with the picture that goes with it.
    void Put(int page, TRow row, int index, TCellTag tag, TPicture picture)
    {
        TEditor::Assign(Cell(page, row, index), tag, picture);
    }
    // A motion with a time condition and its label, as a drop leaves them.
    void PutStep(int page, int column, int motion, int setting, int tenths)
    {
        Put(page, TRow::Action, column, 0x10 + motion, PaletteIconPicture(MotionIconNumber(motion)));
        Put(page, TRow::Condition, column, TimeIconTag(setting), PaletteIconPicture(TimeIconNumber(setting)));
        TValueLabel& label = Label(page, column);
        label.Tag = tenths;
        label.Caption = TimeText(tenths);
        label.Visible = true;
        e.PlaceLabel(page, column, 0);
    }

    // Press on the icon at `grab` (its client coordinates) and move 11 pixels right: the drag starts.
    void StartDrag(int icon, TPoint grab = {10, 10})
    {
        const TRect at = e.IconInForm(icon);
        e.PaletteMouseDown(icon, TMouseButton::Left, grab.X, grab.Y);
        cursor = {at.Left + grab.X + 11, at.Top + grab.Y};
        e.PaletteMouseMove(icon, grab.X + 11, grab.Y, cursor);
        ASSERT_TRUE(e.Dragging);
    }
    // The mouse event that brings the drag image's top-left corner to `imageAt`.
    void MoveImageTo(TPoint imageAt)
    {
        const bool marker = e.DragImage.Tag == RepeatEndIconTag || e.DragImage.Tag == RepeatStartTag;
        cursor = {imageAt.X + e.DragGrabOffset.X, imageAt.Y + e.DragGrabOffset.Y + (marker ? 14 : 0)};
        e.DragMove(cursor);
    }
    void Release(TMouseButton button = TMouseButton::Left)
    {
        // The hook reports the release before the icon's handler sees it.
        e.DragMove(cursor);
        e.PaletteMouseUp(button);
    }
    void DropAt(int icon, TPoint imageAt)
    {
        StartDrag(icon);
        MoveImageTo(imageAt);
        Release();
    }
    // Drop with the image's top-left corner on the cell's top-left corner on the shown page.
    void DropOn(int icon, TRow row, int index)
    {
        const TRect cell = CellInForm(e.ShownPage(), row, index);
        DropAt(icon, {cell.Left, cell.Top});
    }
    void ScrollRoutineToEnd() { e.FlatScrollbar1Scroll(e.FlatScrollbar1.Max); }

    TEditor e;
    TPoint cursor;  // the mouse in the form
};

}  // namespace Mendrova
