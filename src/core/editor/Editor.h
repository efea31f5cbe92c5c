#pragma once
// The editor: every value the main window shows, and every rule that changes them. The window
// (TFrmMain) owns one TEditor, forwards its events here and then shows what the editor holds.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/editor/DataType.h"
#include "core/editor/Layout.h"
#include "core/editor/Snapshot.h"
#include "core/editor/TabStrip.h"

namespace Mendrova {

// A picture component of a program page: its code, the picture it shows (whose size it takes)
// and its top-left corner on the page, unscrolled.
struct TCell {
    TCellTag Tag = EmptyCell;
    TPicture Picture = TPicture::None;
    TPoint Position;

    TRect Bounds() const;
};

// A wide-caption label; value labels are right-justified over their condition cell.
struct TValueLabel {
    std::int32_t Tag = 0;
    std::string Caption = "1";
    bool Visible = false;
    TRect Bounds;  // on the page, unscrolled
};

// The red frame around the current drop target.
struct TDropFrame {
    bool Visible = false;
    TRect Bounds;
};

struct TGridPage {
    std::array<TCell, MaxTopSlotCount> TopCells;
    std::array<TRect, MaxColumnCount> NumberLabels;
    std::array<TCell, MaxColumnCount> ActionCells;
    std::array<TCell, MaxColumnCount> ConditionCells;
    std::array<TValueLabel, MaxColumnCount> ValueLabels;
    TDropFrame DropFrame;
    bool Visible = false;    // its scroll box is the one on view
    int ScrollPosition = 0;  // the box's horizontal scroll position

    TCell& Cell(TRow row, int index);
    const TCell& Cell(TRow row, int index) const;
};

// A palette label that holds a setting in its Tag and shows it in its caption.
struct TPaletteLabel {
    std::int32_t Tag = 0;
    std::string Caption;
    TRect Bounds;  // within its palette page
};

// The drag image: Panel1 holding FlatImage31 and Label155.
struct TDragImage {
    bool Visible = false;
    TCellTag Tag = 0;                  // Panel1's Tag: the dragged icon's code
    TRect Bounds = Layout::Panel1;     // in the form's client area
    TPicture Picture = TPicture::None;  // FlatImage31's picture, stretched over the panel
    TCellTag ImageTag = 0;             // FlatImage31's Tag: what a drop copies into the cell
    bool LabelVisible = false;
    std::string LabelCaption;
    TRect LabelBounds;                 // Label155, within the panel
};

struct TScrollBarState {
    int Min = 0, Max = 100, Position = 0;
    bool Visible = true;
};

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// A cell of a program page, as the cell commands name it.
struct TCellRef {
    int Page = 0;
    TRow Row = TRow::Top;
    int Index = 0;
    friend constexpr bool operator==(const TCellRef&, const TCellRef&) = default;
};

// Metrics that come from the platform's fonts.
struct TLabelMetrics {
    int ValueLabelHeight = 12;   // one line of MS UI Gothic 12 px bold
    int NumberLabelHeight = 14;  // one line of the page's font, DotumChe 14 px bold
};

// The screen cursors registered at start-up.
inline constexpr int DefaultCursor = 0;
inline constexpr int DragCursor = 35;     // "myCur1", while a palette drag is under way
inline constexpr int PaletteCursor = 36;  // "myCur2", over the palette icons and their labels

inline constexpr int UndoLimit = 10;

class TEditor {
public:
    explicit TEditor(TLabelMetrics metrics = {});
    // The strips' handlers are bound to this editor.
    TEditor(const TEditor&) = delete;
    TEditor& operator=(const TEditor&) = delete;

    // ---- Start-up --------------------------------------------------------------------------
    // The core of the window's creation: editor state, the pages, the palette codes and start
    // values, the colours. The tab-change handlers act only after it.
    void FormCreate();
    // The window was shown: the grid scroll bar is set up for the shown page.
    void FormShow();

    // ---- The program pages -----------------------------------------------------------------
    std::array<TGridPage, PageCount> GridPages;
    int ShownPage() const { return FlatTab2.SelectedTabNumber(); }
    // The page's horizontal scroll range: the largest right edge of its visible components.
    int ContentWidth(int page) const;
    // A component's bounds as displayed in its scroll box, that is moved by the scrolling.
    TRect Displayed(int page, const TRect& pageBounds) const;
    // Whether any component of the column (its cells, its number and its value label) lies in
    // the page's view; an empty one shows nothing.
    bool ColumnInView(int page, int column) const;
    // In the form's client area; only the shown page lies there.
    TRect InForm(int page, const TRect& pageBounds) const;
    bool PatchVisible = false;   // FlatImage46 over the Routine's end slot
    TRect PatchBounds;

    // ---- The palette -----------------------------------------------------------------------
    std::array<TPaletteLabel, TimeSettingCount> TimeLabels;  // Label73..Label81
    TPaletteLabel CycleLabel;                                // Label154
    bool CalibrationIconVisible = true;                      // FlatImage22
    bool BasicPageVisible = true;                            // FlatPanel1
    bool AdvancedPageVisible = false;                        // FlatPanel2
    // An icon's bounds in the form's client area.
    TRect IconInForm(int number) const;
    TPoint PalettePageOrigin() const;

    // ---- Tab strips, row headers, scroll bars ----------------------------------------------
    TDefineTab FlatTab1;  // palette: "Basic", "Advanced"
    TDefineTab FlatTab2;  // program pages: "Routine", "Subroutine 1", "Subroutine 2"
    void FlatTab1Change();
    void FlatTab2Change();
    void SyncGridScrollBar(int page);
    void FlatScrollbar1Scroll(int position);
    TPicture TopRowHeader = TPicture::FlatImage42;     // FlatImage28
    TPicture ActionRowHeader = TPicture::FlatImage43;  // FlatImage29
    std::array<int, 3> RowHeaderTops{};                 // FlatImage28..30, in the form
    TScrollBarState FlatScrollbar1;

    // ---- Transfer area ----------------------------------------------------------------------
    void FlatScrollbar2Scroll(int position);
    int TargetSpacing = 0;  // FlatScrollbar2's Position, 0..100
    // FlatImage37 (upper) and FlatImage38 (lower), within FlatPanel3; each Tag is its design Top.
    std::array<TRect, 2> Targets;
    std::array<int, 2> TargetTags{};

    // ---- Colours ------------------------------------------------------------------------------
    TRgb FormColor = Rgb(230, 230, 230);
    TRgb PalettePageColor = Rgb(232, 242, 235);   // FlatPanel1, FlatPanel2 and their borders
    std::array<TRgb, PageCount> PageColors{};     // ScrollBox1..3
    TRgb TransferAreaColor = Rgb(253, 251, 218);  // FlatPanel3
    TRgb TransferTitleColor = Rgb(255, 255, 255); // TntPanel1

    // ---- Menus --------------------------------------------------------------------------------
    bool UndoEnabled = false;    // Undo1
    bool DeleteEnabled = false;  // N4 of the cell menu
    std::optional<TCellRef> PopupTarget;

    // ---- Drag and drop ----------------------------------------------------------------------
    bool IgnoreNextMouseDown = false;
    bool Dragging = false;
    int SavedCursor = DefaultCursor;
    int ScreenCursor = DefaultCursor;
    int DragThreshold = 0;
    int DownX = 0, DownY = 0;
    int DropPage = -1, DropCell = -1;
    int DropRow = 0;
    TPoint DragGrabOffset;
    TDragImage DragImage;

    // Handlers of the palette icons: x and y in the icon's client coordinates; cursor is the
    // mouse's position in the form's client area at this moment.
    void PaletteMouseDown(int icon, TMouseButton button, int x, int y);
    void PaletteMouseMove(int icon, int x, int y, TPoint cursor);
    void PaletteMouseUp(TMouseButton button);
    void BeginPaletteDrag(int icon, TPoint cursor);
    // Every mouse event of the GUI thread, at its position in the form's client area.
    void DragMove(TPoint cursor);
    void UpdateDropTarget();
    void HideDropHighlight();

    // ---- Placement rules -------------------------------------------------------------------
    bool CalibrationFirst = false;
    bool CheckCalibrationFirst();
    // Whether the cell of the shown page in that row at that index may take the dragged code.
    bool Admits(TCellTag dragged, int page, TRow row, int index) const;
    bool CanDropCondition(int page, int index, TCellTag dragged) const;
    bool IsCalibrationCell(int page, int index) const;
    bool TopRowHasKind(TCommandKind kind) const;
    bool FindRepeatStart(int& slot) const;
    void ApplyActionDrop(int page, int index);
    void ApplyConditionDrop(int page, int index);

    // ---- Undo --------------------------------------------------------------------------------
    std::array<TEditorSnapshot, UndoLimit + 1> Snapshots{};
    int UndoDepth = 0;
    void PushUndo();
    void Undo1Click();
    void RestoreSnapshot(bool fromUndo);
    void UpdateUndoMenu();
    // The live editor as a snapshot (the undo stack's form of the value words).
    void TakeSnapshot(TEditorSnapshot& snapshot) const;

    // ---- Cell menu and column commands -------------------------------------------------------
    // A press on a cell: true when the cell menu is to open at the pointer.
    bool CellMouseDown(TCellRef cell, TMouseButton button);
    bool ValueLabelMouseDown(const std::string& name, TMouseButton button);
    void N4Click();             // "Delete (&X)"
    void N6Click();             // "Delete a column (&Y)"
    void N7Click();             // "Add a column (&Z)"
    void InitialMenu1Click();   // "Reset (&P)"
    void ClearRepeatEnds(TCellTag tag);
    int FindValueLabelIndex(const std::string& name) const;
    int FindActionCellIndex(const std::string& name) const;
    int FindConditionCellIndex(const std::string& name) const;
    int FindColumnIndex(const std::string& name) const;
    std::string Name(const TCellRef& cell) const;

    // ---- Time settings and cycle count ---------------------------------------------------------
    using TTimeDialog = std::function<bool(std::int32_t& value, const std::string& title)>;
    using TCycleDialog = std::function<bool(std::int32_t& value)>;
    void TimeIconDblClick(int icon, const TTimeDialog& showTimeDialog);
    void CycleIconDblClick(const TCycleDialog& showCycleDialog);
    void InitialTime1Click();  // "Reset Times(&T)"
    void PropagateTimeSetting(int setting, std::int32_t value);
    void PropagateCycleCount(std::int32_t count);

    // ---- Shared steps ------------------------------------------------------------------------
    // A cell takes a code and a copy of a picture, and the picture's size with it.
    static void Assign(TCell& cell, TCellTag tag, TPicture picture);
    // Emptying: the empty picture of the row and code 0; a value label is hidden with Tag 0.
    static void EmptyTop(TCell& cell);
    static void EmptyBig(TCell& cell);
    static void EmptyLabel(TValueLabel& label);
    void PlaceLabel(int page, int column, int widthChange);
    const TLabelMetrics& Metrics() const { return FMetrics; }

    bool Initializing = true;

private:
    void InitEditorState();
    void BuildEditor();
    void BuildPage(int page);
    void ApplyColourScheme();

    TLabelMetrics FMetrics;
};

// The row a dragged command goes into; none for a kind that no row takes.
std::optional<TRow> DropRowOf(TCommandKind kind);

// The time-dialog titles: "①Time setting" .. "⑨Time setting".
std::string TimeDialogTitle(int setting);

}  // namespace Mendrova
