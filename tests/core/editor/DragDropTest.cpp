/*
 * Takes the editor through whole palette drags, from the press on an icon to the release, and
 * checks what is shown, what is dropped and what is left behind. A left press arms the drag by
 * setting DragThreshold, a far enough PaletteMouseMove starts it, DragMove then carries the image
 * and looks for a target cell, and the left release drops on that target and ends the drag. The
 * target is kept in DropPage, DropRow and DropCell, where a page and cell of -1 mean none.
 */
#include "tests/core/editor/EditorFixture.h"

namespace Mendrova {
namespace {

class Drag : public EditorTest {
protected:
    // Nothing of a drag is left over: the image, the cursor, the target, the frames.
    void ExpectIdle(int cursorBefore)
    {
        EXPECT_FALSE(e.Dragging);
        EXPECT_FALSE(e.DragImage.Visible);
        EXPECT_EQ(e.ScreenCursor, cursorBefore);
        EXPECT_EQ(e.DropPage, -1);
        EXPECT_EQ(e.DropCell, -1);
        for (const TGridPage& page : e.GridPages)
            EXPECT_FALSE(page.DropFrame.Visible);
    }
    // The frame's bounds are compared in page coordinates, unlike the drag image's, which are in
    // the form's. The target fields must agree with the frame, because a frame left on an old cell
    // would otherwise pass.
    bool Framed(int page, TRow row, int index)
    {
        const TDropFrame& frame = e.GridPages[page].DropFrame;
        return frame.Visible && e.DropPage == page && e.DropCell == index && e.DropRow == int(row) &&
               frame.Bounds == Cell(page, row, index).Bounds();
    }
};

TEST_F(Drag, StartsOnlyAfterAMoveOfMoreThanTenPixelsInOneDirection)
{
    struct Case { int dx, dy; bool starts; };
    // Each axis is judged alone and by its absolute value: (-10, 10) is about 14 pixels away and
    // still starts nothing, while (3, -12) starts on its vertical part.
    const Case cases[] = {
        {10, 0, false}, {0, 10, false}, {-10, 10, false}, {11, 0, true},
        {0, 11, true},  {-11, 0, true}, {0, -11, true},   {3, -12, true},
    };
    const int icon = MotionIconNumber(0);
    const TRect at = e.IconInForm(icon);
    for (const Case& c : cases) {
        e.PaletteMouseDown(icon, TMouseButton::Left, 20, 20);
        EXPECT_EQ(e.DragThreshold, 10);
        e.PaletteMouseMove(icon, 20 + c.dx, 20 + c.dy, {at.Left + 20 + c.dx, at.Top + 20 + c.dy});
        EXPECT_EQ(e.Dragging, c.starts) << c.dx << "," << c.dy;
        EXPECT_EQ(e.DragImage.Visible, c.starts);
        // DragThreshold doubles as the armed flag: 10 after a left press, 0 once the drag has
        // started or the button is up.
        EXPECT_EQ(e.DragThreshold, c.starts ? 0 : 10);
        e.PaletteMouseUp(TMouseButton::Left);
        EXPECT_EQ(e.DragThreshold, 0);
        EXPECT_FALSE(e.Dragging);
    }
    EXPECT_EQ(e.UndoDepth, 0);
}

TEST_F(Drag, ARightPressArmsNothingAndARightReleaseLeavesTheDragRunning)
{
    e.PaletteMouseDown(1, TMouseButton::Right, 5, 5);
    EXPECT_EQ(e.DragThreshold, 0);
    e.PaletteMouseMove(1, 40, 40, {0, 0});
    EXPECT_FALSE(e.Dragging);

    StartDrag(1);
    const TRect cell = CellInForm(0, TRow::Action, 0);
    MoveImageTo({cell.Left, cell.Top});
    e.PaletteMouseUp(TMouseButton::Right);
    EXPECT_TRUE(e.Dragging);
    EXPECT_TRUE(e.DragImage.Visible);
    EXPECT_TRUE(Framed(0, TRow::Action, 0));
    Release();
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, 0x10);
}

TEST_F(Drag, ThePressAfterAValueDialogArmsNothing)
{
    // The flag swallows one press and is cleared by it, so the second press arms a drag again.
    e.IgnoreNextMouseDown = true;
    e.PaletteMouseDown(1, TMouseButton::Left, 5, 5);
    EXPECT_FALSE(e.IgnoreNextMouseDown);
    EXPECT_EQ(e.DragThreshold, 0);
    e.PaletteMouseDown(1, TMouseButton::Left, 5, 5);
    EXPECT_EQ(e.DragThreshold, 10);
}

TEST_F(Drag, AMarkerImageIsCentredOnTheCursorAndAnIconImageLiesOverTheIcon)
{
    for (const int marker : {RepeatEndIconNumber, RepeatStartIconNumber}) {
        StartDrag(marker);
        EXPECT_EQ(e.DragImage.Bounds, Bounds(cursor.X - 14, cursor.Y - 14, 28, 28)) << marker;
        EXPECT_EQ(e.DragImage.Picture, marker == RepeatEndIconNumber ? TPicture::FlatImage35 : TPicture::FlatImage39);
        // Half of the 28-pixel image lies on each side of the cursor, so 500 gives 486 and 300
        // gives 286.
        e.DragMove({500, 300});
        EXPECT_EQ(e.DragImage.Bounds, Bounds(486, 286, 28, 28)) << marker;
        e.PaletteMouseUp(TMouseButton::Left);
    }

    const int icon = SensorIconNumber(4);
    StartDrag(icon, {7, 30});
    const TRect over = e.IconInForm(icon);
    EXPECT_EQ(e.DragImage.Bounds, over);
    // The offset is taken where the drag starts, not where the button went down: the press was at
    // 7 and the starting move went 11 further, which makes 18. The image therefore begins exactly
    // over the icon and does not jump.
    EXPECT_EQ(e.DragGrabOffset, (TPoint{7 + 11, 30}));
    EXPECT_EQ(e.DragImage.Picture, PaletteIconPicture(icon));
    EXPECT_EQ(e.DragImage.Tag, 0x34);
    EXPECT_EQ(e.DragImage.ImageTag, 0x34);
    e.DragMove({600, 350});
    EXPECT_EQ(e.DragImage.Bounds, Bounds(600 - 18, 350 - 30, 55, 55));
    EXPECT_EQ(e.ScreenCursor, DragCursor);
}

TEST_F(Drag, ATimeImageShowsItsSettingsCaption)
{
    StartDrag(RepeatEndIconNumber);
    EXPECT_TRUE(e.DragImage.LabelVisible);
    EXPECT_EQ(e.DragImage.LabelCaption, "");
    e.PaletteMouseUp(TMouseButton::Left);

    // The caption is copied from the palette label as it reads now; the value in the icon's own
    // code would give 3.0.
    e.TimeLabels[2].Caption = "4.5";
    StartDrag(TimeIconNumber(2));
    EXPECT_TRUE(e.DragImage.LabelVisible);
    EXPECT_EQ(e.DragImage.LabelCaption, "4.5");
    EXPECT_EQ(e.DragImage.LabelBounds, Bounds(-4, 40, 31, PaletteLabelHeight));
    e.PaletteMouseUp(TMouseButton::Left);

    StartDrag(MotionIconNumber(3));
    EXPECT_FALSE(e.DragImage.LabelVisible);
}

TEST_F(Drag, AnImageOverTwoAdmissibleCellsFramesNothingAndDropsNothing)
{
    StartDrag(MotionIconNumber(0));
    const TRect first = CellInForm(0, TRow::Action, 0);
    MoveImageTo({first.Left, first.Top});
    ASSERT_TRUE(Framed(0, TRow::Action, 0));
    // 20 pixels inside the first cell, the image's right corners reach the next one.
    MoveImageTo({first.Left + 20, first.Top});
    // Columns are 71 pixels apart and the image is 55 wide, so its right corners lie 75 from the
    // first cell's left edge, past the start of the next cell. Two hits count as no target, not as
    // a choice of the nearer one.
    EXPECT_EQ(e.DropCell, -1);
    EXPECT_FALSE(e.GridPages[0].DropFrame.Visible);
    Release();
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Action, 1).Tag, EmptyCell);
    EXPECT_EQ(e.UndoDepth, 0);

    // Only admissible cells count: with the next one blocked the same place has one hit.
    Cell(0, TRow::Action, 1).Tag = BlockedCell;
    StartDrag(MotionIconNumber(0));
    MoveImageTo({first.Left + 20, first.Top});
    EXPECT_TRUE(Framed(0, TRow::Action, 0));
}

TEST_F(Drag, TheFrameStaysWithinACellAndFollowsToTheNext)
{
    StartDrag(MotionIconNumber(1));
    const TRect first = CellInForm(0, TRow::Action, 3);
    MoveImageTo({first.Left, first.Top});
    ASSERT_TRUE(Framed(0, TRow::Action, 3));
    MoveImageTo({first.Left - 10, first.Top + 5});
    // The left corners now lie in the 14-pixel gap between columns 2 and 3, and a right one still
    // hits column 3, so there is one hit.
    EXPECT_TRUE(Framed(0, TRow::Action, 3));
    const TRect next = CellInForm(0, TRow::Action, 4);
    MoveImageTo({next.Left + 1, next.Top});
    EXPECT_TRUE(Framed(0, TRow::Action, 4));
    Release();
    EXPECT_EQ(Cell(0, TRow::Action, 3).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Action, 4).Tag, 0x11);
    // One drop makes one undo step, however many cells were framed on the way.
    EXPECT_EQ(e.UndoDepth, 1);
    EXPECT_TRUE(e.UndoEnabled);
}

TEST_F(Drag, AnImageNotWhollyInsideThePageFramesNothing)
{
    // A distinctive cursor value shows that the old cursor is restored and not just a default set.
    const int cursorBefore = e.ScreenCursor = 7;
    StartDrag(MotionIconNumber(0));
    const TRect cell = CellInForm(0, TRow::Action, 0);
    // Its right corners lie in column 0, its left ones over the row headers.
    MoveImageTo({Layout::PageClient.Left - 5, cell.Top});
    EXPECT_FALSE(e.GridPages[0].DropFrame.Visible);
    // One corner exactly on the page's right edge is outside too.
    MoveImageTo({Layout::PageClient.Right - 55, cell.Top});
    EXPECT_FALSE(e.GridPages[0].DropFrame.Visible);
    Release();
    EXPECT_EQ(Cell(0, TRow::Action, 0).Tag, EmptyCell);
    EXPECT_EQ(e.UndoDepth, 0);
    EXPECT_FALSE(e.UndoEnabled);
    ExpectIdle(cursorBefore);
}

TEST_F(Drag, EveryDragEndsIdleWithOrWithoutADrop)
{
    const int cursorBefore = e.ScreenCursor = 3;
    DropOn(MotionIconNumber(0), TRow::Action, 2);
    EXPECT_EQ(Cell(0, TRow::Action, 2).Tag, 0x10);
    ExpectIdle(cursorBefore);

    StartDrag(MotionIconNumber(0));
    MoveImageTo({400, 100});  // over the palette
    Release();
    ExpectIdle(cursorBefore);
    // Still 1 from the first drop: a release without a target records no undo step.
    EXPECT_EQ(e.UndoDepth, 1);
}

TEST_F(Drag, AReleaseThatMissesTheIconLeavesTheDragRunningUntilTheNextOne)
{
    StartDrag(MotionIconNumber(0));
    const TRect cell = CellInForm(0, TRow::Action, 5);
    MoveImageTo({cell.Left, cell.Top});
    // The release went elsewhere: the hook still moves the image and tracks the target.
    MoveImageTo({cell.Left + 71, cell.Top});
    EXPECT_TRUE(e.Dragging);
    EXPECT_TRUE(Framed(0, TRow::Action, 6));
    // The next press on an icon arms nothing; its release, over the palette, drops nothing.
    const TRect icon = e.IconInForm(2);
    // This also clears column 6 as the target; without the move the release would drop there.
    MoveImageTo({icon.Left, icon.Top});
    e.PaletteMouseDown(2, TMouseButton::Left, 3, 3);
    EXPECT_EQ(e.DragThreshold, 0);
    Release();
    EXPECT_FALSE(e.Dragging);
    EXPECT_EQ(e.UndoDepth, 0);
    EXPECT_EQ(Cell(0, TRow::Action, 6).Tag, EmptyCell);
}

TEST_F(Drag, TheEndSlotIsATargetOnceTheRoutineIsScrolled)
{
    // A repeat end is admitted only after a start, so an earlier slot needs one first.
    DropOn(RepeatStartIconNumber, TRow::Top, 1);
    ScrollRoutineToEnd();
    const TRect slot = CellInForm(0, TRow::Top, EndSlot);
    ASSERT_TRUE(Layout::PageClient.Contains(slot.Left, slot.Top));
    StartDrag(RepeatEndIconNumber);
    MoveImageTo({slot.Left, slot.Top});
    EXPECT_TRUE(Framed(0, TRow::Top, EndSlot));
    Release();
    EXPECT_EQ(Cell(0, TRow::Top, EndSlot).Tag, RepeatEndIconTag);
    EXPECT_TRUE(e.TopRowHasKind(TCommandKind::RepeatEnd));
}

TEST_F(Drag, ASubroutinePageTakesMotionsAndNoMarkers)
{
    Show(2);
    DropOn(MotionIconNumber(2), TRow::Action, 7);
    EXPECT_EQ(Cell(2, TRow::Action, 7).Tag, 0x12);
    EXPECT_EQ(Cell(2, TRow::Condition, 7).Tag, TimeIconTag(0));
    EXPECT_EQ(Cell(0, TRow::Action, 7).Tag, EmptyCell);

    StartDrag(RepeatStartIconNumber);
    const TRect top = CellInForm(2, TRow::Top, 1);
    MoveImageTo({top.Left, top.Top});
    // The marker is refused because of the page, since slot 1 itself is empty; the checks below
    // show that it does not land on the Routine instead.
    EXPECT_EQ(e.DropCell, -1);
    Release();
    EXPECT_EQ(Cell(2, TRow::Top, 1).Tag, EmptyCell);
    EXPECT_EQ(Cell(0, TRow::Top, 1).Tag, EmptyCell);
}

TEST_F(Drag, TheHookMovesNothingWhileNoDragIsUnderWay)
{
    const TRect before = e.DragImage.Bounds;
    e.DragMove({400, 400});
    EXPECT_EQ(e.DragImage.Bounds, before);
    EXPECT_EQ(e.DropPage, -1);
}

}  // namespace
}  // namespace Mendrova
