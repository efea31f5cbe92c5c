/*
 * Carries a palette icon from a mouse press to a cell of the shown page. A press arms a threshold,
 * a move past it fills DragImage, and each later DragMove shifts that image and looks for a single
 * cell that admits it. The cell found is kept in DropPage, DropCell and DropRow until the left
 * button's release copies the image's code and picture into it. DropPage and DropCell at -1 mean
 * no target; DropRow is not reset and counts only while both are set.
 */
#include "core/editor/Editor.h"

#include <cstdlib>

namespace Mendrova {

namespace {

constexpr int ArmedThreshold = 10;

constexpr bool IsRepeatMarker(TCommandKind kind)
{
    return kind == TCommandKind::RepeatEnd || kind == TCommandKind::RepeatStart;
}

// The four corners of a rectangle as the hit test takes them: right and bottom one beyond.
constexpr std::array<TPoint, 4> Corners(const TRect& r)
{
    return {{{r.Left, r.Top}, {r.Right, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}}};
}

// Looks at the corners alone: an area lying wholly between them, inside the dragged image, is not
// hit.
bool AnyCornerIn(const std::array<TPoint, 4>& corners, const TRect& area)
{
    for (const TPoint& p : corners)
        if (area.Contains(p.X, p.Y))
            return true;
    return false;
}

bool AllCornersIn(const std::array<TPoint, 4>& corners, const TRect& area)
{
    for (const TPoint& p : corners)
        if (!area.Contains(p.X, p.Y))
            return false;
    return true;
}

}  // namespace

void TEditor::PaletteMouseDown(int /*icon*/, TMouseButton button, int x, int y)
{
    // The press that follows a double click on a value icon only consumes the flag.
    if (IgnoreNextMouseDown) {
        IgnoreNextMouseDown = false;
        return;
    }
    if (button != TMouseButton::Left || Dragging)
        return;
    DragThreshold = ArmedThreshold;
    DownX = x;
    DownY = y;
}

void TEditor::PaletteMouseMove(int icon, int x, int y, TPoint cursor)
{
    if (DragThreshold <= 0)
        return;
    // The comparison is strict and either axis is enough: pressed at x 20, the drag begins at 31
    // or at 9, not yet at 30.
    if (std::abs(x - DownX) > DragThreshold || std::abs(y - DownY) > DragThreshold) {
        // Zero disarms the test above, so later moves do not begin the same drag again.
        DragThreshold = 0;
        Dragging = true;
        BeginPaletteDrag(icon, cursor);
    }
}

void TEditor::BeginPaletteDrag(int icon, TPoint cursor)
{
    TDragImage& image = DragImage;
    image.Visible = false;
    image.LabelVisible = false;

    const TCellTag tag = PaletteIcon(icon).Tag;
    const TCommandKind kind = KindOf(tag);
    if (kind == TCommandKind::Time) {
        image.LabelCaption = TimeLabels.at(SettingOf(tag)).Caption;
        image.LabelVisible = true;
    } else if (kind == TCommandKind::RepeatEnd) {
        image.LabelCaption.clear();
        image.LabelVisible = true;
    }
    image.Tag = tag;

    TPoint start;
    if (IsRepeatMarker(kind)) {
        image.Picture = kind == TCommandKind::RepeatEnd ? TPicture::FlatImage35 : TPicture::FlatImage39;
        image.ImageTag = tag;
        // FlatImage39 is a 28 x 28 component that stretches its picture; both markers drag at its size.
        const TSize size{28, 28};
        // The cursor holds a marker at its centre. The offset covers half the width only; half the
        // height is taken off separately, here and again in DragMove. A cursor at (100, 50) puts
        // the corner at (86, 36).
        DragGrabOffset = {size.Width / 2, 0};
        start = {cursor.X - DragGrabOffset.X, cursor.Y - DragGrabOffset.Y - size.Height / 2};
        image.Bounds = Bounds(start.X, start.Y, size.Width, size.Height);
    } else {
        image.Picture = PaletteIconPicture(icon);
        image.ImageTag = tag;
        const TRect iconBounds = IconInForm(icon);
        start = {iconBounds.Left, iconBounds.Top};
        DragGrabOffset = {cursor.X - start.X, cursor.Y - start.Y};
        image.Bounds = iconBounds;
    }
    // Placed against a rectangle at (0, 0), because the label's bounds are relative to the image
    // and so stay valid while it moves.
    image.LabelBounds = PlaceValueLabel(Bounds(0, 0, image.Bounds.Width(), image.Bounds.Height()),
                                        PaletteLabelHeight, 0, 0);

    Dragging = true;
    // Has to be saved before the next line overwrites it; PaletteMouseUp puts it back.
    SavedCursor = ScreenCursor;
    ScreenCursor = DragCursor;
    image.Visible = true;
}

void TEditor::DragMove(TPoint cursor)
{
    if (!Dragging)
        return;
    TRect& bounds = DragImage.Bounds;
    int top = cursor.Y - DragGrabOffset.Y;
    if (IsRepeatMarker(KindOf(DragImage.Tag)))
        top -= bounds.Height() / 2;
    bounds = Bounds(cursor.X - DragGrabOffset.X, top, bounds.Width(), bounds.Height());
    CheckCalibrationFirst();
    UpdateDropTarget();
}

void TEditor::UpdateDropTarget()
{
    const std::array<TPoint, 4> corners = Corners(DragImage.Bounds);
    // An image partly outside the page area has no target, even when one of its corners lies on a
    // cell.
    if (!AllCornersIn(corners, Layout::PageClient)) {
        HideDropHighlight();
        return;
    }

    const TCellTag dragged = DragImage.Tag;
    const int page = ShownPage();
    const std::optional<TRow> row = DropRowOf(KindOf(dragged));
    if (!row || page < 0 || page >= PageCount) {
        HideDropHighlight();
        return;
    }
    // The repeat markers are offered on the Routine only, and there the end slot counts too.
    int count = ColumnCount(page);
    if (*row == TRow::Top)
        count = page == RoutinePage ? TopSlotCount(page) : 0;

    TGridPage& grid = GridPages[page];
    int hits = 0;
    int hitIndex = -1;
    // The search stops at the second hit, since an image touching two admitting cells has no
    // target. Cells that refuse the code are skipped first and cannot make the choice ambiguous.
    for (int index = 0; index < count && hits < 2; ++index) {
        if (!Admits(dragged, page, *row, index))
            continue;
        if (AnyCornerIn(corners, InForm(page, grid.Cell(*row, index).Bounds()))) {
            ++hits;
            hitIndex = index;
        }
    }

    if (hits != 1) {
        HideDropHighlight();
        return;
    }
    // Staying on the same cell changes nothing, so the frame does not flicker.
    if (DropPage == page && DropCell == hitIndex)
        return;
    if (DropPage >= 0 && DropCell >= 0)
        HideDropHighlight();
    // The row is stored but not compared above: it follows from the dragged code, which stays the
    // same through one drag.
    DropPage = page;
    DropCell = hitIndex;
    DropRow = int(*row);
    grid.DropFrame.Bounds = grid.Cell(*row, hitIndex).Bounds();
    grid.DropFrame.Visible = true;
}

void TEditor::HideDropHighlight()
{
    for (TGridPage& page : GridPages)
        page.DropFrame.Visible = false;
    DropPage = -1;
    DropCell = -1;
}

void TEditor::PaletteMouseUp(TMouseButton button)
{
    // Any button's release disarms a press that has not become a drag, but only the left one ends
    // a drag.
    DragThreshold = 0;
    if (button != TMouseButton::Left || !Dragging)
        return;
    Dragging = false;
    ScreenCursor = SavedCursor;

    // Copied first, because HideDropHighlight resets the page and the cell to -1.
    const int page = DropPage;
    const int index = DropCell;
    const int row = DropRow;
    HideDropHighlight();

    if (page >= 0 && index >= 0 && row >= int(TRow::Top) && row <= int(TRow::Condition)) {
        // Comes before the assignment, so that undo can return to the state before the drop.
        PushUndo();
        Assign(GridPages.at(page).Cell(TRow(row), index), DragImage.ImageTag, DragImage.Picture);
        if (TRow(row) == TRow::Action)
            ApplyActionDrop(page, index);
        else if (TRow(row) == TRow::Condition)
            ApplyConditionDrop(page, index);
    }
    DragImage.Visible = false;
}

}  // namespace Mendrova
