// One mouse move during a palette drag as the main window handles it: the mouse hook, the
// target search and the update of the drag image and the red frame; then the same with the
// repaint that follows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "windows/MainFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

// A shown main window with a drag of "Go" under way.
struct TDragging {
    TDragging()
    {
        Main.move(0, 0);
        Main.show();
        QApplication::processEvents();
        TEditor& editor = Main.Editor();
        editor.PaletteMouseDown(1, TMouseButton::Left, 10, 10);
        const TRect icon = editor.IconInForm(1);
        editor.PaletteMouseMove(1, 21, 10, {icon.Left + 21, icon.Top + 10});
        Main.ShowEditor();
    }

    // The mouse at a point of the form, its image's corner 2 pixels inside action cell `column`.
    void MoveOverColumn(int column)
    {
        const QPoint form(Layout::PageOrigin.X + 31 + 71 * column + 2 + 21, Layout::PageOrigin.Y + 48 + 2 + 10);
        const QPoint global = Main.Client()->mapToGlobal(form);
        QWindow* window = Main.windowHandle();
        QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(QPointF(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }

    TFrmMain Main;
};

void BM_DragMoveWithinOneCell(benchmark::State& state)
{
    TDragging drag;
    drag.MoveOverColumn(3);
    for (auto _ : state)
        drag.MoveOverColumn(3);
    state.counters["framed"] = drag.Main.PageWidgets(RoutinePage).DropFrame->isVisible();
}
BENCHMARK(BM_DragMoveWithinOneCell)->Unit(benchmark::kMicrosecond);

void BM_DragMoveToAnotherCell(benchmark::State& state)
{
    TDragging drag;
    int column = 0;
    for (auto _ : state)
        drag.MoveOverColumn(column++ % 2 ? 3 : 4);
    state.counters["framed"] = drag.Main.PageWidgets(RoutinePage).DropFrame->isVisible();
}
BENCHMARK(BM_DragMoveToAnotherCell)->Unit(benchmark::kMicrosecond);

void BM_DragMoveToAnotherCellAndRepaint(benchmark::State& state)
{
    TDragging drag;
    int column = 0;
    for (auto _ : state) {
        drag.MoveOverColumn(column++ % 2 ? 3 : 4);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DragMoveToAnotherCellAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Mendrova
