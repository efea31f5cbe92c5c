// Editing with the mouse: palette drags under the placement rules, the cell menu, the value
// dialogs, and undo, through real mouse events on the main window.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "tests/windows/ModalDriver.h"
#include "tests/windows/WindowTest.h"
#include "windows/FrmTime.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

// Adds the shared check for the end of a drag to the main window fixture, whose helpers turn
// palette numbers and cell positions into mouse events.
class Editing : public TMainWindowTest {
protected:
    // A drag leaves traces in several places: the floating image, the override cursor, the drop
    // frames and the editor's drop target. It must clear them whether or not something was
    // dropped.
    void ExpectDragEnded()
    {
        EXPECT_FALSE(Main->Panel1->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Looks at each page, so a frame left on a page that is not showing is found as well.
        for (int p = 0; p < PageCount; ++p)
            EXPECT_FALSE(Main->PageWidgets(p).DropFrame->isVisible());
        // -1 stands for no target; a stale cell here could be taken for the target of the next
        // release.
        EXPECT_EQ(Main->Editor().DropPage, -1);
        EXPECT_EQ(Main->Editor().DropCell, -1);
    }
};

TEST_F(Editing, DraggingGoIntoColumnZeroFramesTheCellAndDrops)
{
    BeginDrag(1);
    EXPECT_TRUE(Main->Panel1->isVisible());
    // The floating image starts exactly over the tile it was taken from, so it does not jump when
    // the drag begins.
    EXPECT_EQ(Main->Panel1->geometry(), QRect(Icon(1)->mapTo(Main->Client(), QPoint()), QSize(55, 55)));
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    // Two pixels inside the cell, so the image overlaps this cell far more than its neighbours.
    MoveImageTo(CellInForm(TRow::Action, 0) + QPoint(2, 2));
    const TPageWidgets& routine = Main->PageWidgets(RoutinePage);
    EXPECT_TRUE(routine.DropFrame->isVisible());
    EXPECT_EQ(routine.DropFrame->geometry(), routine.ActionCells[0]->geometry());

    Release();
    ExpectDragEnded();
    EXPECT_EQ(routine.ActionCells[0]->Tag, 0x10);
    EXPECT_EQ(routine.ActionCells[0]->size(), QSize(55, 55));
    // Dropping an action also fills the condition cell of the same column with time setting 0, and
    // its value label appears with it.
    EXPECT_EQ(routine.ConditionCells[0]->Tag, TimeIconTag(0));
    EXPECT_TRUE(routine.ValueLabels[0]->isVisible());
    EXPECT_EQ(routine.ValueLabels[0]->Caption(), QStringLiteral("1.0"));
    EXPECT_EQ(routine.ValueLabels[0]->width(), 31);
    EXPECT_TRUE(Main->Undo1->isEnabled());
}

TEST_F(Editing, ADragStartsOnlyAfterMoreThanTenPixels)
{
    // The limit applies to each axis by itself: (-10, 10) starts nothing although the distance is
    // about 14.
    for (QPoint move : {QPoint(10, 0), QPoint(0, 10), QPoint(-10, 10)}) {
        QTest::mousePress(Icon(1), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Icon(1), QPoint(20, 20) + move);
        EXPECT_FALSE(Main->Panel1->isVisible()) << move.x() << "," << move.y();
        QTest::mouseRelease(Icon(1), Qt::LeftButton, {}, QPoint(20, 20) + move);
    }
    for (QPoint move : {QPoint(11, 0), QPoint(0, -11)}) {
        QTest::mousePress(Icon(1), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Icon(1), QPoint(20, 20) + move);
        EXPECT_TRUE(Main->Panel1->isVisible()) << move.x() << "," << move.y();
        QTest::mouseRelease(Icon(1), Qt::LeftButton, {}, QPoint(20, 20) + move);
        ExpectDragEnded();
    }
    // The two short drags ended over no cell, so there is nothing to undo.
    EXPECT_FALSE(Main->Undo1->isEnabled());
}

TEST_F(Editing, AnImageOverTwoAdmissibleCellsOrOutsideThePageDropsNothing)
{
    // Two actions come first, so that condition cells 0 and 1 both hold a time and could both take
    // another one.
    DragInto(1, TRow::Action, 0);
    DragInto(1, TRow::Action, 1);
    const int depth = Main->Editor().UndoDepth;

    // A time whose image reaches from condition cell 0 into condition cell 1.
    BeginDrag(TimeIconNumber(2));
    // Shifted 20 to the right, the 55 wide image spills over into the next cell. With two possible
    // targets, neither is framed and the release changes nothing.
    MoveImageTo(CellInForm(TRow::Condition, 0) + QPoint(20, 2));
    EXPECT_FALSE(Main->PageWidgets(RoutinePage).DropFrame->isVisible());
    Release();
    ExpectDragEnded();
    EXPECT_EQ(Main->PageWidgets(RoutinePage).ConditionCells[0]->Tag, TimeIconTag(0));
    EXPECT_EQ(Main->PageWidgets(RoutinePage).ConditionCells[1]->Tag, TimeIconTag(0));

    // Released over the palette.
    BeginDrag(TimeIconNumber(2));
    // The target is framed first, so the next move shows that leaving the page withdraws it again.
    MoveImageTo(CellInForm(TRow::Condition, 0) + QPoint(2, 2));
    EXPECT_TRUE(Main->PageWidgets(RoutinePage).DropFrame->isVisible());
    MoveImageTo(QPoint(400, 100));
    EXPECT_FALSE(Main->PageWidgets(RoutinePage).DropFrame->isVisible());
    Release();
    ExpectDragEnded();
    EXPECT_EQ(Main->PageWidgets(RoutinePage).ConditionCells[0]->Tag, TimeIconTag(0));
    // An abandoned drag must not leave an undo step, or the next undo would seem to do nothing.
    EXPECT_EQ(Main->Editor().UndoDepth, depth);
}

TEST_F(Editing, ARightClickOnATimeValueOpensTheMenuOfItsCondition)
{
    DragInto(1, TRow::Action, 0);
    const TPageWidgets& routine = Main->PageWidgets(RoutinePage);
    TTntLabel* value = routine.ValueLabels[0];
    // The label lies over the tile, so it receives the click in place of the cell and has to pass
    // on which cell is meant.
    QTest::mouseClick(value, Qt::RightButton, {}, value->rect().center());
    ASSERT_TRUE(Main->PopupMenu1->isVisible());
    EXPECT_TRUE(Main->N4->isEnabled());
    EXPECT_EQ(Main->Editor().PopupTarget, (TCellRef{RoutinePage, TRow::Condition, 0}));
    Main->PopupMenu1->close();

    // An empty cell's menu cannot delete.
    TFlatImage* empty = routine.ActionCells[5];
    QTest::mouseClick(empty, Qt::RightButton, {}, empty->rect().center());
    ASSERT_TRUE(Main->PopupMenu1->isVisible());
    EXPECT_FALSE(Main->N4->isEnabled());
    EXPECT_TRUE(Main->N6->isEnabled());
    Main->PopupMenu1->close();

    // A left click opens nothing.
    QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
    EXPECT_FALSE(Main->PopupMenu1->isVisible());

    QTest::mouseClick(value, Qt::RightButton, {}, value->rect().center());
    // Triggered directly, as the menu still holds the condition cell as its target. Deleting the
    // time empties the action of the same column too.
    Main->N4->trigger();
    Main->PopupMenu1->close();
    EXPECT_EQ(routine.ActionCells[0]->Tag, EmptyCell);
    EXPECT_EQ(routine.ConditionCells[0]->Tag, EmptyCell);
    EXPECT_FALSE(value->isVisible());
}

TEST_F(Editing, ATimeDialogChangesEveryLabelOfItsSettingOnAllPages)
{
    // Puts an action, and with it a time of setting 0, on each page, so the change below has a
    // label to reach everywhere.
    for (int page = 0; page < PageCount; ++page) {
        ClickTab(Main->FlatTab2, page);
        DragInto(1, TRow::Action, 3);
    }
    ClickTab(Main->FlatTab2, 0);
    const int depth = Main->Editor().UndoDepth;

    // Set up before the double click, because the dialog's modal loop keeps the click from
    // returning until the dialog closes.
    WhenModalShown([](QWidget& dialog) {
        ClickOn(Component(dialog, "FlatSpeedButton5"));  // units +
        ClickOn(Component(dialog, "FlatSpeedButton8"));  // OK
    });
    QTest::mouseDClick(Icon(TimeIconNumber(0)), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(Main->TimeLabels[0]->Caption(), QStringLiteral("1.1"));
    for (int p = 0; p < PageCount; ++p)
        EXPECT_EQ(Main->PageWidgets(p).ValueLabels[3]->Caption(), QStringLiteral("1.1"));
    // One change of the setting is one undo step, however many labels it updates.
    EXPECT_EQ(Main->Editor().UndoDepth, depth + 1);

    // The press after the double click armed nothing: a move without a press starts no drag.
    QTest::mouseMove(Icon(TimeIconNumber(0)), QPoint(45, 45));
    EXPECT_FALSE(Main->Panel1->isVisible());

    WhenModalShown([](QWidget& dialog) {
        ClickOn(Component(dialog, "FlatSpeedButton5"));
        ClickOn(Component(dialog, "FlatSpeedButton7"));  // Cancel
    });
    QTest::mouseDClick(Icon(TimeIconNumber(0)), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(Main->TimeLabels[0]->Caption(), QStringLiteral("1.1"));
    // The cancelled edit has its own undo step although the value stays at 1.1, which is why two
    // undos are needed to get back to 1.0.
    EXPECT_EQ(Main->Editor().UndoDepth, depth + 2);

    Main->Undo1->trigger();  // the cancelled edit
    Main->Undo1->trigger();  // the change to 1.1
    EXPECT_EQ(Main->TimeLabels[0]->Caption(), QStringLiteral("1.0"));
    EXPECT_EQ(Main->PageWidgets(RoutinePage).ValueLabels[3]->Caption(), QStringLiteral("1.0"));
}

// Undo works backwards from the last drop: column 1 is emptied while column 0 keeps its tile, then
// column 0 goes and the menu item is disabled.
TEST_F(Editing, UndoTakesBackTheDropsOneByOne)
{
    DragInto(1, TRow::Action, 0);
    DragInto(2, TRow::Action, 1);
    const TPageWidgets& routine = Main->PageWidgets(RoutinePage);
    Main->Undo1->trigger();
    EXPECT_EQ(routine.ActionCells[1]->Tag, EmptyCell);
    // An empty cell is 57 x 56 and a filled one 55 x 55, so undo must restore the size along with
    // the tag.
    EXPECT_EQ(routine.ActionCells[1]->size(), QSize(57, 56));
    EXPECT_EQ(routine.ActionCells[0]->Tag, 0x10);
    // A restored value is placed 28 wide.
    EXPECT_EQ(routine.ValueLabels[0]->width(), 28);
    Main->Undo1->trigger();
    EXPECT_EQ(routine.ActionCells[0]->Tag, EmptyCell);
    EXPECT_FALSE(routine.ValueLabels[0]->isVisible());
    EXPECT_FALSE(Main->Undo1->isEnabled());
}

}  // namespace
}  // namespace Mendrova
