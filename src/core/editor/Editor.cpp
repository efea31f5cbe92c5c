/*
 * Sets the editor up, converts between page and form coordinates, and answers the tab strips and
 * scroll bars. FormCreate resets the state, lays out the pages and only then clears Initializing,
 * which until that point makes both tab handlers return at once. Cells keep unscrolled page
 * positions; scrolling changes a page's ScrollPosition alone, and Displayed and InForm apply it
 * when a position on view is needed. A cell's size comes from its picture, so code that lays out
 * neighbours assigns the picture before reading the bounds.
 */
#include "core/editor/Editor.h"

#include <algorithm>

namespace Mendrova {

// Computed anew on each call from the current picture, so a cell given another picture changes
// size while its top-left corner stays.
TRect TCell::Bounds() const
{
    const TSize size = PictureSize(Picture);
    return Mendrova::Bounds(Position.X, Position.Y, size.Width, size.Height);
}

// Whatever is neither Top nor Action ends at the condition cells, so each path returns a cell. An
// index beyond the row's array throws std::out_of_range.
TCell& TGridPage::Cell(TRow row, int index)
{
    switch (row) {
    case TRow::Top: return TopCells.at(index);
    case TRow::Action: return ActionCells.at(index);
    case TRow::Condition: break;
    }
    return ConditionCells.at(index);
}

// The cast only shares the lookup above, which modifies nothing, and the result is const again.
const TCell& TGridPage::Cell(TRow row, int index) const { return const_cast<TGridPage&>(*this).Cell(row, index); }

// The setting counts from zero and ends the digit's three UTF-8 bytes: 0 gives E2 91 A0, the
// circled one, and 8 gives E2 91 A8, the circled nine. Other values fall outside the circled one
// to nine.
std::string TimeDialogTitle(int setting)
{
    // The circled digits one to nine are U+2460 to U+2468.
    return std::string("\xE2\x91") + char(0xA0 + setting) + "Time setting";
}

TEditor::TEditor(TLabelMetrics metrics) : FMetrics(metrics)
{
    // The two strips as the window's design stores them.
    FlatTab1.SetSize(Layout::FlatTab1.Width(), Layout::FlatTab1.Height());
    FlatTab1.SetTabs({"Basic", "Advanced"});
    FlatTab1.SetTabPosition(TFlatTabPosition::fpLeft);
    FlatTab1.SetTabWidth(30);
    FlatTab1.SetTabHeight(95);
    FlatTab1.SetTabSpacing(1);
    FlatTab1.SetColor(Rgb(140, 198, 255));
    FlatTab1.SetColorBorder(Rgb(0, 0, 0));
    FlatTab1.SetColorUnselectedTab(Rgb(0, 196, 196));

    FlatTab2.SetSize(Layout::FlatTab2.Width(), Layout::FlatTab2.Height());
    FlatTab2.SetTabs({"Routine", "Subroutine 1", "Subroutine 2"});
    FlatTab2.SetTabHeight(20);
    FlatTab2.SetTabSpacing(1);
    FlatTab2.SetColor(Rgb(140, 198, 255));
    FlatTab2.SetColorBorder(Rgb(0, 0, 0));

    // Bound after the strips have their tabs and sizes, so none of the calls above can reach a
    // handler.
    FlatTab1.OnChange = [this] { FlatTab1Change(); };
    FlatTab2.OnChange = [this] { FlatTab2Change(); };

    for (int i = 0; i < 2; ++i)
        Targets[i] = Bounds(Layout::TargetLeft, i == 0 ? Layout::UpperTargetTop : Layout::LowerTargetTop, 110, 109);
}

// ---- Start-up -----------------------------------------------------------------------------------

void TEditor::FormCreate()
{
    InitEditorState();
    BuildEditor();
    // Cleared only once the strips and pages are built; from here on a tab change takes effect.
    Initializing = false;

    for (int i = 0; i < TimeSettingCount; ++i) {
        TimeLabels[i].Tag = DefaultTimeSetting(i);
        TimeLabels[i].Caption = TimeText(TimeLabels[i].Tag);
    }
    CycleLabel.Tag = DefaultCycleCount;
    CycleLabel.Caption = CycleText(CycleLabel.Tag);
    const TPaletteIcon& repeatEnd = PaletteIcon(RepeatEndIconNumber);
    CycleLabel.Bounds = PlaceValueLabel(Bounds(repeatEnd.Left, repeatEnd.Top, 55, 55), PaletteLabelHeight, 0, -9);

    ApplyColourScheme();
}

void TEditor::InitEditorState()
{
    IgnoreNextMouseDown = false;
    Dragging = false;
    SavedCursor = DefaultCursor;
    DragThreshold = 0;
    DropPage = -1;
    DropCell = -1;
    UndoDepth = 0;
}

void TEditor::BuildEditor()
{
    UpdateUndoMenu();
    // Remembers the tops set in the constructor as the zero position for FlatScrollbar2Scroll.
    TargetTags = {Targets[0].Top, Targets[1].Top};
    FlatTab1.SetTabIndex(0);
    FlatTab2.SetTabIndex(0);

    // Gives the two tabs equal whole heights and fits the strip to them. With height 241 and
    // spacing 1, h is 120 and the strip becomes 1 + 240 + 1 = 242 high.
    const int h = (FlatTab1.Height() - FlatTab1.TabSpacing()) / 2;
    FlatTab1.SetSize(FlatTab1.Width(), FlatTab1.TabSpacing() + 2 * h + 1);
    FlatTab1.SetTabHeight(h);

    AdvancedPageVisible = false;
    for (int page = 0; page < PageCount; ++page)
        GridPages[page].Visible = page == RoutinePage;

    for (int i = 0; i < TimeSettingCount; ++i) {
        const TPaletteIcon& icon = PaletteIcon(TimeIconNumber(i));
        TimeLabels[i].Bounds = PlaceValueLabel(Bounds(icon.Left, icon.Top, 55, 55), PaletteLabelHeight, 0, 0);
    }

    for (int page = 0; page < PageCount; ++page)
        BuildPage(page);

    // Needs the pages built, because the headers take their heights from the Routine's first
    // column. Its top slot at y 10 puts the first header at 282 + 10 = 292.
    const TGridPage& routine = GridPages[RoutinePage];
    RowHeaderTops = {Layout::PageOrigin.Y + routine.TopCells[0].Position.Y,
                     Layout::PageOrigin.Y + routine.ActionCells[0].Position.Y,
                     Layout::PageOrigin.Y + routine.ConditionCells[0].Position.Y};
    TopRowHeader = TPicture::FlatImage42;
    ActionRowHeader = TPicture::FlatImage43;
}

// Lays the page out from left to right, each column's place following from the one before. Top
// slot i stands at the upper left of column i, and its picture must be assigned before its bounds
// are read.
void TEditor::BuildPage(int p)
{
    TGridPage& page = GridPages[p];
    int x = 10;
    for (int i = 0; i < TopSlotCount(p); ++i) {
        TCell& top = page.TopCells[i];
        top.Position = {x, 10};
        Assign(top, EmptyCell, TPicture::FlatImage33);
        const TRect t = top.Bounds();
        // The end slot has no column beneath it, so the loop leaves before touching the action and
        // condition arrays.
        if (i == EndSlot) {
            PatchBounds = Bounds(t.Left - 1, t.Top - 1, PictureSize(TPicture::FlatImage46).Width,
                                 PictureSize(TPicture::FlatImage46).Height);
            PatchVisible = true;
            break;
        }

        TCell& action = page.ActionCells[i];
        Assign(action, EmptyCell, TPicture::FlatImage32);
        // Starting three quarters along the slot here, and stepping back a quarter slot at the
        // loop's end, centres each following slot over the gap between two columns. With a slot 40
        // wide and cells 60 wide, x 10 gives an action cell from 40 to 100, the next slot from 90
        // to 130 and the next cell from 120.
        action.Position = {x + (t.Width() * 3) / 4, t.Bottom + 10};
        const TRect a = action.Bounds();

        TCell& condition = page.ConditionCells[i];
        Assign(condition, EmptyCell, TPicture::FlatImage32);
        condition.Position = {a.Left, a.Bottom + 10};
        const TRect c = condition.Bounds();

        page.ValueLabels[i] = TValueLabel{};
        // Reads the condition cell's bounds, so that cell must already have its picture and
        // position.
        PlaceLabel(p, i, -3);

        const int numberHeight = FMetrics.NumberLabelHeight;
        page.NumberLabels[i] = Bounds(c.Left + 14, t.Top + (t.Height() - numberHeight) / 2, t.Width(), numberHeight);

        x = c.Right - t.Width() / 4;
    }
    page.DropFrame = TDropFrame{};
}

// Runs last in FormCreate and replaces strip colours set in the constructor.
void TEditor::ApplyColourScheme()
{
    FormColor = Rgb(230, 230, 230);
    FlatTab1.SetColor(Rgb(232, 242, 235));
    FlatTab1.SetColorUnselectedTab(Rgb(213, 233, 219));
    PalettePageColor = Rgb(232, 242, 235);
    PageColors = {Rgb(201, 229, 253), Rgb(150, 206, 253), Rgb(100, 183, 253)};
    FlatTab2.SetColor(Rgb(210, 229, 253));
    FlatTab2.SetColorUnselectedTab(Rgb(150, 206, 253));
    TransferAreaColor = Rgb(253, 251, 218);
    // The title takes the panel's BackgropStopColor, which keeps its default.
    TransferTitleColor = Rgb(255, 255, 255);
}

void TEditor::FormShow() { SyncGridScrollBar(ShownPage()); }

// ---- Geometry -----------------------------------------------------------------------------------

int TEditor::ContentWidth(int p) const
{
    const TGridPage& page = GridPages.at(p);
    // The edges are unscrolled, so the result does not depend on the scroll position; it is 0 if
    // nothing reaches further right.
    int right = 0;
    const auto extend = [&](const TRect& r) { right = std::max(right, r.Right); };
    if (TopRowShown(p))
        for (int i = 0; i < TopSlotCount(p); ++i)
            extend(page.TopCells[i].Bounds());
    for (int i = 0; i < ColumnCount(p); ++i) {
        extend(page.ActionCells[i].Bounds());
        extend(page.ConditionCells[i].Bounds());
        extend(page.NumberLabels[i]);
        if (page.ValueLabels[i].Visible)
            extend(page.ValueLabels[i].Bounds);
    }
    // The patch lies on the Routine's page.
    if (p == RoutinePage && PatchVisible)
        extend(PatchBounds);
    if (page.DropFrame.Visible)
        extend(page.DropFrame.Bounds);
    return right;
}

// Only x moves: with the page scrolled by 100, a left edge at 250 is displayed at 150.
TRect TEditor::Displayed(int page, const TRect& pageBounds) const
{
    return pageBounds.Offset(-GridPages.at(page).ScrollPosition, 0);
}

bool TEditor::ColumnInView(int p, int column) const
{
    const TGridPage& page = GridPages.at(p);
    const TRect top = page.TopCells.at(column).Bounds();
    using TParts = std::array<TRect, 5>;
    // The end slot has only its top cell, so the column arrays must not be indexed with it.
    const TParts parts = column == EndSlot ? TParts{top}
                                           : TParts{top, page.ActionCells.at(column).Bounds(),
                                                    page.ConditionCells.at(column).Bounds(), page.NumberLabels.at(column),
                                                    page.ValueLabels.at(column).Bounds};
    return std::any_of(parts.begin(), parts.end(), [&](const TRect& part) {
        const TRect shown = Displayed(p, part);
        // Touching the view's border is not enough: a part whose right edge is at 0 or whose left
        // edge is at 623 is out of view.
        return shown.Width() > 0 && shown.Height() > 0 && shown.Right > 0 && shown.Left < Layout::PageSize.Width;
    });
}

// Scrolling first, then the page's origin: a left edge at 250 on a page scrolled by 100 lies at
// 150 + 263 = 413 in the form.
TRect TEditor::InForm(int page, const TRect& pageBounds) const
{
    return Displayed(page, pageBounds).Offset(Layout::PageOrigin.X, Layout::PageOrigin.Y);
}

TPoint TEditor::PalettePageOrigin() const
{
    const TRect area = FlatTab1.PageArea();
    return {Layout::FlatTab1.Left + area.Left, Layout::FlatTab1.Top + area.Top};
}

TRect TEditor::IconInForm(int number) const
{
    const TPaletteIcon& icon = PaletteIcon(number);
    const TPoint origin = PalettePageOrigin();
    return Bounds(origin.X + icon.Left, origin.Y + icon.Top, 55, 55);
}

// ---- Page switching and scrolling ------------------------------------------------------------------

void TEditor::FlatTab1Change()
{
    if (Initializing)
        return;
    const int palette = FlatTab1.SelectedTabNumber();
    AdvancedPageVisible = palette == int(TPalettePage::Advanced);
    BasicPageVisible = palette == int(TPalettePage::Basic);
    // The subroutine tabs are offered only beside the Basic palette. FlatTab2Change keeps the
    // other half of this rule by hiding the Advanced tab while a subroutine is shown.
    if (palette == int(TPalettePage::Basic)) {
        FlatTab2.ShowTab(1);
        FlatTab2.ShowTab(2);
    } else {
        FlatTab2.HideTab(1);
        FlatTab2.HideTab(2);
    }
}

void TEditor::FlatTab2Change()
{
    if (Initializing)
        return;
    const int page = FlatTab2.SelectedTabNumber();
    for (int p = 0; p < PageCount; ++p)
        GridPages[p].Visible = p == page;
    CalibrationIconVisible = page == RoutinePage;
    // The bar is shared by the pages, so it takes over the range and the stored position of the
    // page now shown.
    SyncGridScrollBar(page);
    FlatScrollbar1.Visible = page == RoutinePage;
    // The palette returns to Basic before the Advanced tab is hidden below, so the selected tab is
    // not the one that disappears.
    FlatTab1.SetTabIndex(0);
    if (page == RoutinePage) {
        FlatTab1.ShowTab(1);
        TopRowHeader = TPicture::FlatImage42;
        ActionRowHeader = TPicture::FlatImage43;
    } else {
        FlatTab1.HideTab(1);
        TopRowHeader = page == 1 ? TPicture::FlatImage36 : TPicture::FlatImage45;
        ActionRowHeader = TPicture::FlatImage44;
    }
}

void TEditor::SyncGridScrollBar(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    FlatScrollbar1.Min = 0;
    FlatScrollbar1.Max = ContentWidth(page) - Layout::GridScrollSlack;
    // Content narrower than 570 makes Max negative, and std::clamp requires an upper bound not
    // below the lower one. A width of 500 gives Max -70, and the inner std::max turns the range
    // into 0 to 0.
    FlatScrollbar1.Position = std::clamp(GridPages[page].ScrollPosition, FlatScrollbar1.Min,
                                         std::max(FlatScrollbar1.Min, FlatScrollbar1.Max));
}

void TEditor::FlatScrollbar1Scroll(int position)
{
    FlatScrollbar1.Position = std::clamp(position, FlatScrollbar1.Min, std::max(FlatScrollbar1.Min, FlatScrollbar1.Max));
    const int page = ShownPage();
    if (page < 0 || page >= PageCount)
        return;
    // The bar runs further than the page can scroll, hence this second limit. For content 1500
    // wide the bar reaches 930, but the page stops at 1500 - 623 = 877.
    const int limit = std::max(0, ContentWidth(page) - Layout::PageSize.Width);
    GridPages[page].ScrollPosition = std::clamp(FlatScrollbar1.Position, 0, limit);
}

// ---- Transfer area ---------------------------------------------------------------------------------

void TEditor::FlatScrollbar2Scroll(int position)
{
    TargetSpacing = std::clamp(position, 0, 100);
    // Both tops are derived from the remembered ones, not the current ones, so repeated scrolling
    // does not add up. A spacing of 30 moves the upper target from 120 to 90 and the lower from
    // 220 to 250.
    Targets[0] = Bounds(Targets[0].Left, TargetTags[0] - TargetSpacing, Targets[0].Width(), Targets[0].Height());
    Targets[1] = Bounds(Targets[1].Left, TargetTags[1] + TargetSpacing, Targets[1].Width(), Targets[1].Height());
}

// ---- Shared steps ----------------------------------------------------------------------------------

void TEditor::Assign(TCell& cell, TCellTag tag, TPicture picture)
{
    cell.Tag = tag;
    cell.Picture = picture;
}

// Top slots and big cells have separate empty pictures because the picture also decides the
// emptied cell's size.
void TEditor::EmptyTop(TCell& cell) { Assign(cell, EmptyCell, TPicture::FlatImage33); }

void TEditor::EmptyBig(TCell& cell) { Assign(cell, EmptyCell, TPicture::FlatImage32); }

// Caption and bounds are left as they are.
void TEditor::EmptyLabel(TValueLabel& label)
{
    label.Visible = false;
    label.Tag = 0;
}

void TEditor::PlaceLabel(int page, int column, int widthChange)
{
    TGridPage& p = GridPages.at(page);
    p.ValueLabels[column].Bounds =
        PlaceValueLabel(p.ConditionCells[column].Bounds(), FMetrics.ValueLabelHeight, widthChange, -1);
}

std::string TEditor::Name(const TCellRef& cell) const
{
    switch (cell.Row) {
    case TRow::Top: return GridName(TGridPrefix::TopCell, cell.Page, cell.Index);
    case TRow::Action: return GridName(TGridPrefix::ActionCell, cell.Page, cell.Index);
    case TRow::Condition: break;
    }
    return GridName(TGridPrefix::ConditionCell, cell.Page, cell.Index);
}

}  // namespace Mendrova
