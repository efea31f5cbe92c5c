#pragma once
// The user's hand on a shown main window: palette drags and tab clicks, as real mouse events
// through the window. Free of any test framework, so that the screenshots drive the window the
// same way the window tests do.

#ifndef QTEST_QPA_MOUSE_HANDLING
#error "define QTEST_QPA_MOUSE_HANDLING before the first include, so that the events travel through the window"
#endif

#include <QApplication>
#include <QTest>

#include "windows/FlatTabs.h"
#include "windows/MainFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {

class TMouseUser {
public:
    explicit TMouseUser(TFrmMain& main) : Main(main) {}

    TFlatImage* Icon(int number) const { return Main.PaletteImages[number - 1]; }

    TFlatImage* Cell(TRow row, int column, int page) const
    {
        const TPageWidgets& widgets = Main.PageWidgets(page);
        return row == TRow::Top ? widgets.TopCells[column] : row == TRow::Action ? widgets.ActionCells[column]
                                                                                 : widgets.ConditionCells[column];
    }
    TFlatImage* Cell(TRow row, int column) const { return Cell(row, column, Main.Editor().ShownPage()); }

    // Where a cell of the shown page lies in the form. Read from the widget, so a scrolled page
    // counts.
    QPoint CellInForm(TRow row, int column) const { return Cell(row, column)->mapTo(Main.Client(), QPoint()); }

    // A left click in the middle of the tab at a visible position.
    void ClickTab(TFlatTab* strip, int position, Qt::MouseButton button = Qt::LeftButton)
    {
        const TRect r = strip->Model().TabRects().at(position);
        QTest::mouseClick(strip, button, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QApplication::processEvents();
    }

    // ---- Palette drags

    // Presses on an icon and moves far enough to start the drag; true if the drag runs. An
    // icon's image then lies exactly over the icon and the cursor keeps its offset to the
    // image's corner; a repeat marker's image hangs centred under the cursor.
    bool BeginDrag(int number)
    {
        TFlatImage* icon = Icon(number);
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(icon, QPoint(21, 10));
        const bool marker = number == RepeatEndIconNumber || number == RepeatStartIconNumber;
        Grab = marker ? QPoint(14, 14) : QPoint(21, 10);
        return Main.Editor().Dragging;
    }

    // Moves the drag image's top-left corner to a point of the form.
    void MoveImageTo(QPoint topLeft) { QTest::mouseMove(Main.Client(), topLeft + Grab); }
    // Moves the drag image's top-left corner to inset inside the cell's.
    void MoveImageOnto(const QWidget* cell, QPoint inset = QPoint(2, 2)) { MoveImageTo(cell->mapTo(Main.Client(), inset)); }
    void Release() { QTest::mouseRelease(Main.Client(), Qt::LeftButton, {}, Cursor()); }
    QPoint Cursor() const { return Main.Panel1->pos() + Grab; }

    // Whether the red frame of the cell's page is shown.
    bool Framed(const QWidget* cell) const
    {
        for (int p = 0; p < PageCount; ++p)
            if (Main.PageBox(p)->isAncestorOf(cell))
                return Main.PageWidgets(p).DropFrame->isVisible();
        return false;
    }

    struct TDrag {
        bool Started = false;  // the press and move started a drag
        bool Framed = false;   // a frame stood on the cell's page at the release
    };

    // A whole drag that releases the icon with its image 2 pixels inside the cell's corner.
    TDrag DragOnto(int number, const QWidget* cell)
    {
        TDrag drag;
        drag.Started = BeginDrag(number);
        MoveImageOnto(cell);
        drag.Framed = Framed(cell);
        Release();
        return drag;
    }
    TDrag DragInto(int number, TRow row, int column, int page) { return DragOnto(number, Cell(row, column, page)); }
    TDrag DragInto(int number, TRow row, int column) { return DragOnto(number, Cell(row, column)); }

    TFrmMain& Main;
    QPoint Grab;
};

}  // namespace Mendrova
