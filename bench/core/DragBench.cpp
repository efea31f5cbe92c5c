// The cost of one mouse event during a palette drag over the Routine, and of one drop.
#include <benchmark/benchmark.h>

#include "core/editor/Editor.h"

namespace Mendrova {
namespace {

// An editor in the middle of dragging a motion, with some steps on the Routine.
struct TDragging {
    TEditor Editor;

    TDragging()
    {
        Editor.FormCreate();
        Editor.FormShow();
        for (int c = 0; c < ColumnCount(RoutinePage); c += 2)
            TEditor::Assign(Editor.GridPages[RoutinePage].ActionCells[c], 0x10, PaletteIconPicture(1));
        Begin();
    }
    void Begin()
    {
        const int icon = MotionIconNumber(0);
        const TRect at = Editor.IconInForm(icon);
        Editor.PaletteMouseDown(icon, TMouseButton::Left, 5, 5);
        Editor.PaletteMouseMove(icon, 16, 5, {at.Left + 16, at.Top + 5});
    }
    // The cursor that puts the image's top-left corner at the given point.
    TPoint CursorFor(int left, int top) const
    {
        return {left + Editor.DragGrabOffset.X, top + Editor.DragGrabOffset.Y};
    }
    TRect CellInForm(int column) const
    {
        return Editor.InForm(RoutinePage, Editor.GridPages[RoutinePage].ActionCells[column].Bounds());
    }
};

enum class TWhere { OverOneCell, OverTwoCells, Outside };

void BM_DragMove(benchmark::State& state)
{
    TDragging drag;
    const TRect cell = drag.CellInForm(3);
    TPoint a, b;
    switch (TWhere(state.range(0))) {
    case TWhere::OverOneCell:
        // Alternate within one cell: the frame stays.
        a = drag.CursorFor(cell.Left, cell.Top);
        b = drag.CursorFor(cell.Left + 1, cell.Top);
        break;
    case TWhere::OverTwoCells:
        a = drag.CursorFor(cell.Left + 20, cell.Top);
        b = drag.CursorFor(cell.Left + 21, cell.Top);
        break;
    case TWhere::Outside:
        a = drag.CursorFor(400, 100);
        b = drag.CursorFor(401, 100);
        break;
    }
    // The case must be the one it is named for: a frame over one cell, none otherwise.
    drag.Editor.DragMove(a);
    const int expected = TWhere(state.range(0)) == TWhere::OverOneCell ? 3 : -1;
    if (drag.Editor.DropCell != expected) {
        state.SkipWithError("the drag image is not where the case says");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        drag.Editor.DragMove(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(drag.Editor.DropCell);
    }
}
BENCHMARK(BM_DragMove)->ArgName("where")->Arg(int(TWhere::OverOneCell))->Arg(int(TWhere::OverTwoCells))->Arg(int(TWhere::Outside));

// A repeat end searches the 25 top slots, each asking for the start and for an existing end.
void BM_DragMoveRepeatEnd(benchmark::State& state)
{
    TEditor editor;
    editor.FormCreate();
    editor.FormShow();
    TEditor::Assign(editor.GridPages[RoutinePage].TopCells[0], RepeatStartTag, TPicture::FlatImage39);
    const TRect at = editor.IconInForm(RepeatEndIconNumber);
    editor.PaletteMouseDown(RepeatEndIconNumber, TMouseButton::Left, 5, 5);
    editor.PaletteMouseMove(RepeatEndIconNumber, 16, 5, {at.Left + 16, at.Top + 5});
    const TRect slot = editor.InForm(RoutinePage, editor.GridPages[RoutinePage].TopCells[5].Bounds());
    editor.DragMove({slot.Left + 14, slot.Top + 14});
    if (editor.DropCell != 5) {
        state.SkipWithError("the marker is not over slot 5");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        editor.DragMove({slot.Left + 14 + (flip ? 1 : 0), slot.Top + 14});
        flip = !flip;
        benchmark::DoNotOptimize(editor.DropCell);
    }
}
BENCHMARK(BM_DragMoveRepeatEnd);

// The release over a framed cell: the undo push (with a full stack, so the oldest is dropped),
// the copy and the drop effect. Arming and starting the next drag are outside the timing.
void BM_Drop(benchmark::State& state)
{
    TDragging drag;
    for (int i = 0; i < UndoLimit; ++i)
        drag.Editor.PushUndo();
    const TRect cell = drag.CellInForm(5);
    for (auto _ : state) {
        state.PauseTiming();
        if (!drag.Editor.Dragging)
            drag.Begin();
        drag.Editor.DragMove(drag.CursorFor(cell.Left, cell.Top));
        state.ResumeTiming();
        drag.Editor.PaletteMouseUp(TMouseButton::Left);
        benchmark::DoNotOptimize(drag.Editor.UndoDepth);
    }
    if (drag.Editor.GridPages[RoutinePage].ActionCells[5].Tag != 0x10)
        state.SkipWithError("nothing was dropped");
}
BENCHMARK(BM_Drop);

}  // namespace
}  // namespace Mendrova
