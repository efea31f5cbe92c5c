#pragma once
// The main window: the palette, the three program pages, the transfer area and the menus. It
// owns the editor, forwards every event to it and then shows what the editor holds.

#include <array>
#include <memory>

#include <QMainWindow>

#include "core/editor/Editor.h"
#include "core/transfer/Transmitter.h"
#include "windows/platform/Clock.h"

class QAction;
class QFileDialog;
class QMenu;

namespace Mendrova {

class TFlatButton;
class TFlatGauge;
class TFlatImage;
class TFlatPanel;
class TFlatScrollbar;
class TFlatTab;
class TMouseHook;
class TShape;
class TTntLabel;
struct TFileDialogDesign;

// The run-time components of one program page. The box and its drop frame are there from the
// start; the controls of a column are made when the column first comes into the page's view.
struct TPageWidgets {
    QWidget* Box = nullptr;  // ScrollBox1..3
    std::array<TFlatImage*, MaxTopSlotCount> TopCells{};
    std::array<TTntLabel*, MaxColumnCount> NumberLabels{};
    std::array<TFlatImage*, MaxColumnCount> ActionCells{};
    std::array<TFlatImage*, MaxColumnCount> ConditionCells{};
    std::array<TTntLabel*, MaxColumnCount> ValueLabels{};
    TShape* DropFrame = nullptr;
};

class TFrmMain : public QMainWindow, private TTransferWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    TEditor& Editor() { return FEditor; }
    QWidget* Client() const { return FClient; }

    // Shows what the editor holds.
    void ShowEditor();

    // ---- Components, named as in the window's design ----
    QAction* Open1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* InitialMenu1 = nullptr;
    QAction* InitialTime1 = nullptr;
    QAction* extShow1 = nullptr;
    QAction* DataSend1 = nullptr;
    QAction* Abort1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;  // made when a command first needs them
    QFileDialog* SaveDialog1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;

    TFlatPanel* FlatPanel3 = nullptr;  // the transfer area
    TFlatPanel* TntPanel1 = nullptr;   // its title
    TFlatScrollbar* FlatScrollbar2 = nullptr;
    TFlatTab* FlatTab1 = nullptr;
    TFlatPanel* FlatPanel1 = nullptr;  // "Basic"
    TFlatPanel* FlatPanel2 = nullptr;  // "Advanced"
    std::array<TFlatImage*, PaletteIconCount> PaletteImages{};  // FlatImage1..FlatImage27
    std::array<TTntLabel*, TimeSettingCount> TimeLabels{};      // Label73..Label81
    TTntLabel* Label154 = nullptr;
    TFlatImage* FlatImage28 = nullptr;
    TFlatImage* FlatImage29 = nullptr;
    TFlatImage* FlatImage30 = nullptr;
    TFlatTab* FlatTab2 = nullptr;
    // A program page's components, every column's made first where it has not come into view yet.
    TPageWidgets& PageWidgets(int page);
    QWidget* PageBox(int page) const { return GridPages[page].Box; }
    TFlatImage* FlatImage46 = nullptr;
    TFlatScrollbar* FlatScrollbar1 = nullptr;
    QWidget* Panel1 = nullptr;
    TFlatImage* FlatImage31 = nullptr;
    TTntLabel* Label155 = nullptr;

    // The transfer overlay.
    TFlatPanel* FlatPanel4 = nullptr;
    TFlatPanel* FlatPanel5 = nullptr;
    TFlatImage* Image1 = nullptr;  // frame of the lower target
    TFlatImage* Image2 = nullptr;  // frame of the upper target
    TShape* Shape4 = nullptr;      // the clock square
    TShape* Shape5 = nullptr;      // the data square
    TFlatPanel* FlatPanel6 = nullptr;
    TFlatGauge* FlatGauge1 = nullptr;
    TFlatButton* FlatSpeedButton2 = nullptr;
    TTransmitter& Transmitter() { return *FTransmitter; }
    // The clock of the transfer's phases; the system's unless a test gives its own.
    void SetTickSource(TTickSource* ticks);

    // ---- Handlers ----
    void FlatTab1Change();
    void FlatTab2Change();
    void FlatScrollbar1Scroll(int scrollPos);
    void FlatScrollbar2Scroll(int scrollPos);
    void PaletteMouseDown(int icon, Qt::MouseButton button, QPoint at);
    void PaletteMouseMove(int icon, QPoint at);
    void PaletteMouseUp(int icon, Qt::MouseButton button, QPoint at);
    void TimeIconDblClick(int icon);
    void CycleIconDblClick();
    void CellMouseDown(TCellRef cell, Qt::MouseButton button);
    void ValueLabelMouseDown(int page, int column, Qt::MouseButton button);
    void Undo1Click();
    void N4Click();
    void N6Click();
    void N7Click();
    void InitialMenu1Click();
    void InitialTime1Click();
    void Exit1Click();
    void Open1Click();
    void Close1Click();
    void extShow1Click();
    void Abort1Click();
    void DataSend1Click();
    void FlatSpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    // FormCloseQuery: a running transfer winds down, and the window may always close.
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<TPageWidgets, PageCount> GridPages;

    void BuildMenus();
    void BuildTransferArea();
    void BuildPalette();
    void BuildPages();
    void BuildColumn(int page, int column);
    void BuildDragImage();
    void BuildTransferPanel();
    void MouseHookProc(QPoint global);
    QString RunFileDialog(QFileDialog*& dialog, const TFileDialogDesign& design);
    QPoint CursorInForm() const;

    void ShowColours();
    void ShowPalette();
    void ShowPages();
    void ShowPage(int page);
    void ShowColumn(int page, int column);
    void ShowDropFrame(int page);
    void ShowDrag();
    void ShowHeaders();
    void ShowScreenCursor();
    void FlatPanel3Paint(QPainter& painter);

    // The transfer's view of the window.
    void ShowTransferPanel() override;
    bool ConfirmTransfer() override;
    TProgramBlocks CompileProgram() override;
    void ShowSquares() override;
    void ShowFrames() override;
    void HideTransferPanel() override;
    void ShowDumpFileError(const TDumpFileError& error) override;

    // Forwards to the system clock or to a test's.
    class TTickProxy : public TTickSource {
    public:
        std::uint32_t GetTickCount() override { return Target->GetTickCount(); }
        void Sleep(std::uint32_t milliseconds) override { Target->Sleep(milliseconds); }
        TSystemClock System;
        TTickSource* Target = &System;
    };

    TEditor FEditor;
    QWidget* FClient = nullptr;
    std::unique_ptr<TMouseHook> FMouseHook;
    TTickProxy FTicks;
    TApplicationPump FPump;
    std::unique_ptr<TSignalSquares> FSquares;
    std::unique_ptr<TProgressGauge> FGauge;
    std::unique_ptr<TTransmitter> FTransmitter;
    int FAppliedCursor = DefaultCursor;
    bool FShown = false;
};

}  // namespace Mendrova
