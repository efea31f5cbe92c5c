#pragma once
// A shown main window, and the user's ways of handling it.

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "editor/FlatTabs.h"
#include "editor/MainFrm.h"
#include "platform/Components.h"

namespace Mendrova {

class TMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<TFrmMain>();
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }

    void TearDown() override { Main.reset(); }

    // A left click in the middle of the tab at a visible position.
    void ClickTab(TFlatTab* strip, int position, Qt::MouseButton button = Qt::LeftButton)
    {
        const TRect r = strip->Model().TabRects().at(position);
        QTest::mouseClick(strip, button, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QApplication::processEvents();
    }

    // ---- Palette drags, with real mouse events through the window

    // Where a cell of the shown page lies in the form.
    QPoint CellInForm(TRow row, int column) const
    {
        const TPageWidgets& page = Main->GridPages[Main->Editor().ShownPage()];
        const QWidget* cell = row == TRow::Top      ? static_cast<QWidget*>(page.TopCells[column])
                              : row == TRow::Action ? static_cast<QWidget*>(page.ActionCells[column])
                                                    : static_cast<QWidget*>(page.ConditionCells[column]);
        return cell->mapTo(Main->Client(), QPoint());
    }

    TFlatImage* Icon(int number) const { return Main->PaletteImages[number - 1]; }

    // Presses on an icon and moves far enough to start the drag. An icon's image then lies
    // exactly over the icon and the cursor keeps its offset to the image's corner; a repeat
    // marker's image hangs centred under the cursor.
    void BeginDrag(int number)
    {
        TFlatImage* icon = Icon(number);
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(icon, QPoint(21, 10));
        ASSERT_TRUE(Main->Editor().Dragging) << "no drag from icon " << number;
        const bool marker = number == RepeatEndIconNumber || number == RepeatStartIconNumber;
        Grab = marker ? QPoint(14, 14) : QPoint(21, 10);
    }

    // Moves the drag image's top-left corner to a point of the form.
    void MoveImageTo(QPoint topLeft) { QTest::mouseMove(Main->Client(), topLeft + Grab); }
    void Release() { QTest::mouseRelease(Main->Client(), Qt::LeftButton, {}, Cursor()); }
    QPoint Cursor() const { return Main->Panel1->pos() + Grab; }

    // A whole drag that drops the icon with its image 2 pixels inside the cell's corner.
    void DragInto(int number, TRow row, int column)
    {
        BeginDrag(number);
        MoveImageTo(CellInForm(row, column) + QPoint(2, 2));
        Release();
    }

    std::unique_ptr<TFrmMain> Main;
    QPoint Grab;
};

}  // namespace Mendrova
