/*
 * Builds the main window and keeps its widgets a copy of the state in FEditor. Most handlers hand
 * the input to FEditor and then call a Show method, which copies the outcome back; the widgets
 * decide nothing about the program themselves. Grid controls are made column by column as they
 * come into view, so code that reaches for them must allow for null pointers or go through
 * PageWidgets. For a transfer the window hands itself to FTransmitter and supplies the
 * confirmation, the compiled program and the panel that covers the editor.
 */
#include "windows/MainFrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "core/compiler/Compiler.h"
#include "core/files/ProgramFile.h"
#include "windows/AbortFrm.h"
#include "windows/CycFrm.h"
#include "windows/FlatTabs.h"
#include "windows/FrmTime.h"
#include "windows/MsgFrm.h"
#include "windows/TextFrm.h"
#include "windows/WarnFrm.h"
#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/DumpPath.h"
#include "windows/platform/Fonts.h"
#include "windows/platform/MessageBox.h"
#include "windows/platform/MouseHook.h"
#include "windows/platform/SignalSquares.h"

namespace Mendrova {

// The properties in which the open and save dialogs differ. RunFileDialog reads them once, when it
// makes the dialog.
struct TFileDialogDesign {
    const char* Name;
    const char* Title;
    QFileDialog::AcceptMode Mode;
};

namespace {

// Buttons beyond left and right, such as a mouse's side buttons, count as Middle.
TMouseButton ToButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    default: return TMouseButton::Middle;
    }
}

// The font of Label73, which the grid's labels copy.
QFont ValueFont() { return FixedTextFont("MS UI Gothic", 12, true); }
QFont StripFont() { return FixedTextFont("DotumChe", 14, true); }

// FEditor takes these heights in its constructor, before any label exists, so they are measured
// from the fonts alone. The labels must later be given the same fonts, or the editor's bounds
// would not fit them. A QApplication has to exist by then, as font metrics need one.
TLabelMetrics MeasureLabels()
{
    return {QFontMetrics(ValueFont()).height(), QFontMetrics(StripFont()).height()};
}

const TFileDialogDesign OpenDialogDesign{"OpenDialog1", "Open Data File", QFileDialog::AcceptOpen};
const TFileDialogDesign SaveDialogDesign{"SaveDialog1", "Data file Save", QFileDialog::AcceptSave};

// A see-through image is given the picture's see-through copy too, which the build has made for
// the pictures the window shows so.
void ShowPicture(TFlatImage* image, TPicture picture)
{
    // A refresh passes every built cell through here, so an image that already holds the picture
    // is left alone. The cache key identifies the image data, which spares a comparison of pixels.
    const QImage& shown = Artwork::Picture(picture);
    if (image->Picture().cacheKey() != shown.cacheKey())
        image->SetPicture(shown, image->Transparent() ? Artwork::SeeThroughPicture(picture) : QImage());
}

}  // namespace

// FEditor is made before the body runs, so the build steps can bind widgets to its strip models
// and FormCreate can run once they exist.
TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent), FEditor(MeasureLabels())
{
    setObjectName(QStringLiteral("FrmMain"));
    // The window opens centred on the primary screen. Told so now, each control it is given finds
    // its screen (for its fonts' resolution) at once, instead of asking for the screen under a
    // window that has no place yet.
    setScreen(QGuiApplication::primaryScreen());
    setWindowTitle(QStringLiteral("Mendrova"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont("Courier New", 11));
    // None of the window's controls takes the keyboard focus, so the window holds it itself: the
    // menu bar hands it back when its keyboard navigation ends, and a click in the window takes it
    // back from the menu bar. Otherwise the menu bar keeps it and reads plain letters as access keys.
    setFocusPolicy(Qt::ClickFocus);

    FClient = new QWidget(this);
    FClient->setFixedSize(Layout::ClientSize.Width, Layout::ClientSize.Height);
    setCentralWidget(FClient);
    BuildMenus();
    // The menus use the system's menu font, not the window's.
    menuBar()->setFont(QApplication::font());

    BuildTransferArea();
    BuildPalette();
    BuildPages();
    BuildDragImage();
    BuildTransferPanel();

    FMouseHook = std::make_unique<TMouseHook>([this](QPoint global) { MouseHookProc(global); });
    // Runs before the two OnChange handlers are set, so a tab change made during set-up does not
    // call back into this window. ShowEditor below then copies the finished state in one go.
    FEditor.FormCreate();
    // The strips report to the window, which brings its views into line with the editor.
    FEditor.FlatTab1.OnChange = [this] { FlatTab1Change(); };
    FEditor.FlatTab2.OnChange = [this] { FlatTab2Change(); };
    // ShowEditor leaves the colours out, so a colour changed in FEditor later shows only after
    // another call of ShowColours.
    ShowColours();
    ShowEditor();

    // The layout now holds the window at its size hint, the fixed client area plus the menu bar,
    // so it cannot be resized. The hint is also known before the window is shown, which lets the
    // next line centre it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(*this, sizeHint());
}

TFrmMain::~TFrmMain()
{
    // The hook goes before the components it reaches.
    FMouseHook.reset();
}

// ---- Building ---------------------------------------------------------------------------------

void TFrmMain::BuildMenus()
{
    // The menu owns the action it adds, so a stored action pointer is good for as long as its menu
    // lives.
    const auto add = [this](QMenu* menu, const char* name, const char* caption, void (TFrmMain::*handler)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File (&F) "));
    file->setObjectName(QStringLiteral("File1"));
    Open1 = add(file, "Open1", "Open (&O)", &TFrmMain::Open1Click);
    Close1 = add(file, "Close1", "Save AS (&S)", &TFrmMain::Close1Click);
    file->addSeparator();
    Exit1 = add(file, "Exit1", "Exit (&X)", &TFrmMain::Exit1Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit (&E)"));
    edit->setObjectName(QStringLiteral("Edit1"));
    Undo1 = add(edit, "Undo1", "Undo (&U)", &TFrmMain::Undo1Click);
    edit->addSeparator();
    InitialMenu1 = add(edit, "InitialMenu1", "Reset (&P)", &TFrmMain::InitialMenu1Click);
    InitialTime1 = add(edit, "InitialTime1", "Reset Times(&T)", &TFrmMain::InitialTime1Click);
    edit->addSeparator();
    extShow1 = add(edit, "extShow1", "Display text(&Z)", &TFrmMain::extShow1Click);

    QMenu* run = menuBar()->addMenu(QStringLiteral("Run (&R)"));
    run->setObjectName(QStringLiteral("Perform1"));
    DataSend1 = add(run, "DataSend1", "Transfer (&T)", &TFrmMain::DataSend1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help (&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    Abort1 = add(help, "Abort1", "About (&A)", &TFrmMain::Abort1Click);

    // This menu hangs on no menu bar entry. The mouse handlers of the cells and value labels open
    // it at the pointer, after setting whether N4 is enabled.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N4 = add(PopupMenu1, "N4", "Delete (&X)", &TFrmMain::N4Click);
    PopupMenu1->addSeparator();
    N6 = add(PopupMenu1, "N6", "Delete a column (&Y)", &TFrmMain::N6Click);
    N7 = add(PopupMenu1, "N7", "Add a column (&Z)", &TFrmMain::N7Click);
}

void TFrmMain::BuildTransferArea()
{
    FlatPanel3 = new TFlatPanel(FClient, QStringLiteral("FlatPanel3"));
    FlatPanel3->setGeometry(ToQRect(Layout::FlatPanel3));
    FlatPanel3->SetColorBorder(Qt::black);
    FlatPanel3->OnPaint = [this](QPainter& painter) { FlatPanel3Paint(painter); };

    TntPanel1 = new TFlatPanel(FlatPanel3, QStringLiteral("TntPanel1"));
    TntPanel1->setGeometry(ToQRect(Layout::TntPanel1));
    TntPanel1->setFont(FixedTextFont("DotumChe", 14, true));
    TntPanel1->SetCaption(QStringLiteral("Data Transfer  Area"));

    FlatScrollbar2 = new TFlatScrollbar(FlatPanel3, QStringLiteral("FlatScrollbar2"));
    FlatScrollbar2->setGeometry(ToQRect(Layout::FlatScrollbar2));
    // The order is position, minimum, maximum. ShowEditor refreshes only the other scroll bar, so
    // this range stays as it is set here.
    FlatScrollbar2->SetParams(0, 0, 100);
    FlatScrollbar2->setSingleStep(1);
    FlatScrollbar2->setPageStep(1);
    FlatScrollbar2->SetColors(QColor(239, 233, 224), QColor(162, 154, 130));
    FlatScrollbar2->OnScroll = [this](int position) { FlatScrollbar2Scroll(position); };
}

void TFrmMain::BuildPalette()
{
    // The strip works directly on the model inside FEditor and takes its size from it, so only its
    // place is set here.
    FlatTab1 = new TFlatTab(FClient, FEditor.FlatTab1, QStringLiteral("FlatTab1"), StripFont());
    FlatTab1->move(Layout::FlatTab1.Left, Layout::FlatTab1.Top);
    FlatPanel2 = new TFlatPanel(nullptr, QStringLiteral("FlatPanel2"));
    FlatPanel1 = new TFlatPanel(nullptr, QStringLiteral("FlatPanel1"));
    // AddPage makes the strip the parent, and so the owner, of a panel created without one. A
    // change of parent also hides a widget; ShowPalette later shows the panel the editor wants.
    FlatTab1->AddPage(FlatPanel2);
    FlatTab1->AddPage(FlatPanel1);

    for (const auto& heading : Layout::Headings) {
        auto* label = new TTntLabel(FlatPanel1);
        label->setFont(FixedTextFont("DotumChe", 16, true));
        label->SetCaption(QString::fromUtf8(heading.Caption));
        label->AdjustSize();
        label->move(heading.Position.X, heading.Position.Y);
    }
    int shapeNumber = 1;
    for (const TRect& frame : {Layout::Shape1, Layout::Shape2, Layout::Shape3}) {
        auto* shape = new TShape(FlatPanel2, QStringLiteral("Shape%1").arg(shapeNumber++));
        shape->SetKind(TShape::TKind::RoundRect);
        shape->SetBrushColor(QColor());
        shape->setGeometry(ToQRect(frame));
    }

    const QCursor paletteCursor = Artwork::PaletteCursor();
    for (const TPaletteIcon& icon : PaletteIcons) {
        QWidget* page = icon.Page == TPalettePage::Basic ? FlatPanel1 : FlatPanel2;
        auto* image = new TFlatImage(page, QStringLiteral("FlatImage%1").arg(icon.Number));
        // Must come before ShowPicture, which passes the see-through copy only to an image already
        // marked transparent. Set later, it would miss that copy, as a second call with the same
        // picture does nothing.
        image->SetTransparent(true);
        image->SetAutoSize(true);
        ShowPicture(image, PaletteIconPicture(icon.Number));
        image->move(icon.Left, icon.Top);
        image->Tag = icon.Tag;
        image->setCursor(paletteCursor);
        const int number = icon.Number;
        image->OnMouseDown = [this, number](Qt::MouseButton button, QPoint at) { PaletteMouseDown(number, button, at); };
        image->OnMouseMove = [this, number](QPoint at) { PaletteMouseMove(number, at); };
        image->OnMouseUp = [this, number](Qt::MouseButton button, QPoint at) { PaletteMouseUp(number, button, at); };
        // Icon numbers start at 1 and the array at 0: icon 1 is kept at index 0. Every lookup by
        // icon number subtracts one in the same way.
        PaletteImages[icon.Number - 1] = image;
    }
    // Looks up images by their icon number, so it has to follow the loop that fills PaletteImages.
    for (int i = 0; i < TimeSettingCount; ++i)
        PaletteImages[TimeIconNumber(i) - 1]->OnDblClick = [this, i] { TimeIconDblClick(TimeIconNumber(i)); };
    PaletteImages[RepeatEndIconNumber - 1]->OnDblClick = [this] { CycleIconDblClick(); };

    // Captions and places are left out here, since ShowPalette copies them from FEditor. The
    // lambda refers to locals of this method and must not be kept beyond it.
    const auto makeLabel = [&](QWidget* page, int number, const QColor& color) {
        auto* label = new TTntLabel(page, QStringLiteral("Label%1").arg(number));
        label->setFont(ValueFont());
        label->SetTextColor(color);
        label->SetAlignment(TAlignment::Right);
        label->setCursor(paletteCursor);
        return label;
    };
    for (int i = 0; i < TimeSettingCount; ++i)
        TimeLabels[i] = makeLabel(FlatPanel1, TimeLabelNumber(i), Qt::black);
    Label154 = makeLabel(FlatPanel2, CycleLabelNumber, Qt::white);

    const auto makeHeader = [&](const char* name) {
        auto* header = new TFlatImage(FClient, QString::fromLatin1(name));
        header->SetTransparent(true);
        header->SetAutoSize(true);
        return header;
    };
    FlatImage28 = makeHeader("FlatImage28");
    FlatImage29 = makeHeader("FlatImage29");
    FlatImage30 = makeHeader("FlatImage30");
    // This header keeps one picture, so it is set once. ShowHeaders changes the pictures of the
    // other two and only moves this one.
    ShowPicture(FlatImage30, TPicture::FlatImage30);
}

void TFrmMain::BuildPages()
{
    FlatTab2 = new TFlatTab(FClient, FEditor.FlatTab2, QStringLiteral("FlatTab2"), StripFont());
    FlatTab2->move(Layout::FlatTab2.Left, Layout::FlatTab2.Top);
    for (int page = 0; page < PageCount; ++page) {
        auto* box = new QWidget(nullptr);
        box->setObjectName(QStringLiteral("ScrollBox%1").arg(page + 1));
        box->setFont(StripFont());
        // Pages are indexed from 0 but named from 1, so page 0 is ScrollBox1. The boxes have no
        // parent until AddPage gives them to the strip below.
        GridPages[page].Box = box;
    }
    // The pages in the design's stored order.
    for (int page : {1, 2, 0})
        FlatTab2->AddPage(GridPages[page].Box);
    // The patch over the Routine's end slot and the drop frames, which lie above every cell.
    FlatImage46 = new TFlatImage(GridPages[RoutinePage].Box, QStringLiteral("FlatImage46"));
    FlatImage46->SetAutoSize(true);
    FlatImage46->SetPicture(Artwork::Picture(TPicture::FlatImage46));
    // Each page needs a frame of its own, because a child widget is clipped to its parent. The
    // frames are made before any column, so BuildColumn has to lift them again.
    for (TPageWidgets& page : GridPages) {
        page.DropFrame = new TShape(page.Box);
        page.DropFrame->SetBrushColor(QColor());
        page.DropFrame->SetPenColor(QColor(255, 0, 0));
        page.DropFrame->hide();
    }

    FlatScrollbar1 = new TFlatScrollbar(FClient, QStringLiteral("FlatScrollbar1"));
    FlatScrollbar1->setGeometry(ToQRect(Layout::FlatScrollbar1));
    FlatScrollbar1->setSingleStep(1);
    FlatScrollbar1->setPageStep(30);
    FlatScrollbar1->SetColors(QColor(239, 233, 224), QColor(162, 154, 130));
    // No range is set here: ShowEditor copies position, minimum and maximum from FEditor, along
    // with whether the bar shows at all.
    FlatScrollbar1->OnScroll = [this](int position) { FlatScrollbar1Scroll(position); };
}

// Returns a page with all its columns built, for callers that index its controls directly. A
// filled TopCells entry marks the whole column as built. A new column is shown straight away,
// since BuildColumn gives its cells no picture or place.
TPageWidgets& TFrmMain::PageWidgets(int p)
{
    for (int i = 0; i < TopSlotCount(p); ++i) {
        if (!GridPages[p].TopCells[i]) {
            BuildColumn(p, i);
            ShowColumn(p, i);
        }
    }
    return GridPages[p];
}

// Makes the controls of one column and stores them. It does not check for existing ones: a second
// call would overwrite the pointers while the first set stayed on the page, so callers test
// TopCells first. Pictures, places and tags come from ShowColumn.
void TFrmMain::BuildColumn(int p, int i)
{
    TPageWidgets& page = GridPages[p];
    const auto name = [p](TGridPrefix prefix, int index) { return QString::fromStdString(GridName(prefix, p, index)); };
    const auto makeCell = [&](TGridPrefix prefix, TRow row) {
        auto* cell = new TFlatImage(page.Box, name(prefix, i));
        cell->SetAutoSize(true);
        // The handler carries a copy of page, row and column, so a press names its cell without a
        // search through the widgets.
        const TCellRef ref{p, row, i};
        cell->OnMouseDown = [this, ref](Qt::MouseButton button, QPoint) { CellMouseDown(ref, button); };
        return cell;
    };
    page.TopCells[i] = makeCell(TGridPrefix::TopCell, TRow::Top);
    // The end slot has a top cell and nothing else. Its entries in the other arrays stay null,
    // which is why ShowColumn returns early for it.
    if (i != EndSlot) {
        page.ActionCells[i] = makeCell(TGridPrefix::ActionCell, TRow::Action);
        page.ConditionCells[i] = makeCell(TGridPrefix::ConditionCell, TRow::Condition);

        auto* value = new TTntLabel(page.Box, name(TGridPrefix::ValueLabel, i));
        value->setFont(ValueFont());
        value->SetAlignment(TAlignment::Right);
        value->OnMouseDown = [this, p, i](Qt::MouseButton button, QPoint) { ValueLabelMouseDown(p, i, button); };
        page.ValueLabels[i] = value;

        auto* number = new TTntLabel(page.Box, name(TGridPrefix::NumberLabel, i));
        number->setFont(ValueFont());
        number->SetAlignment(TAlignment::Center);
        number->SetCaption(QString::number(i + 1));
        // A number always shows; one made on a page already shown must be told so.
        number->show();
        page.NumberLabels[i] = number;
    }
    // A new child widget lies above its older siblings, so each new column would cover the patch.
    // The drop frame is raised after it and so ends up above both.
    if (p == RoutinePage)
        FlatImage46->raise();
    page.DropFrame->raise();
}

void TFrmMain::BuildDragImage()
{
    Panel1 = new QWidget(FClient);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The image travels with the pointer and would otherwise take mouse events meant for the
    // widgets beneath it.
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackground(Panel1, clBtnFace);
    Panel1->hide();
    FlatImage31 = new TFlatImage(Panel1, QStringLiteral("FlatImage31"));
    FlatImage31->SetStretch(true);
    FlatImage31->SetTransparent(true);
    Label155 = new TTntLabel(Panel1, QStringLiteral("Label155"));
    Label155->setFont(ValueFont());
    Label155->SetAlignment(TAlignment::Right);
}

void TFrmMain::BuildTransferPanel()
{
    FlatPanel4 = new TFlatPanel(FClient, QStringLiteral("FlatPanel4"));
    FlatPanel4->SetColor(Qt::black);
    FlatPanel4->SetColorBorder(clGray);
    // Covers the whole client area, so the editor beneath gets no clicks while the panel shows.
    // The client has a fixed size, so the geometry needs no later update.
    FlatPanel4->setGeometry(FClient->rect());
    // Both black panels fill themselves: a square's immediate repaint then draws nothing of the
    // editor beneath, which would otherwise delay the change by a good part of a millisecond.
    FlatPanel4->setAttribute(Qt::WA_OpaquePaintEvent);
    FlatPanel4->hide();

    FlatPanel5 = new TFlatPanel(FlatPanel4, QStringLiteral("FlatPanel5"));
    FlatPanel5->SetColor(Qt::black);
    FlatPanel5->SetColorBorder(Qt::black);
    // Has the same rectangle as FlatPanel3, and its parent starts at the client area's corner.
    // FEditor.Targets, which are relative to FlatPanel3, therefore fit here unchanged: a target at
    // 40, 20 there appears at the same spot here.
    FlatPanel5->setGeometry(ToQRect(Layout::FlatPanel3));
    FlatPanel5->setAttribute(Qt::WA_OpaquePaintEvent);
    const auto makeFrame = [this](const char* name) {
        auto* frame = new TFlatImage(FlatPanel5, QString::fromLatin1(name));
        frame->SetAutoSize(true);
        frame->hide();
        return frame;
    };
    Image2 = makeFrame("Image2");
    Image1 = makeFrame("Image1");
    const auto makeSquare = [this](const char* name) {
        auto* square = new TShape(FlatPanel5, QString::fromLatin1(name));
        square->hide();
        return square;
    };
    Shape4 = makeSquare("Shape4");
    Shape5 = makeSquare("Shape5");

    FlatPanel6 = new TFlatPanel(FlatPanel4, QStringLiteral("FlatPanel6"));
    FlatPanel6->setGeometry(296, 246, 185, 25);
    FlatPanel6->SetColor(Qt::black);
    FlatPanel6->SetColorBorder(Qt::black);
    FlatPanel6->SetTextColor(Qt::white);
    FlatPanel6->SetCaptionAlignment(TAlignment::Left);
    FlatPanel6->setFont(DesignFont("MS UI Gothic", 19, true));
    FlatPanel6->SetCaption(QStringLiteral("Transferring..."));

    FlatGauge1 = new TFlatGauge(FlatPanel4, QStringLiteral("FlatGauge1"));
    FlatGauge1->setGeometry(296, 272, 281, 25);
    FlatGauge1->setFont(DesignFont("MS Sans Serif", 11));
    FlatGauge1->SetTextColor(Qt::white);
    FlatGauge1->SetColors(QColor(51, 102, 153), QColor(0, 128, 255));

    FlatSpeedButton2 = new TFlatButton(FlatPanel4, QStringLiteral("FlatSpeedButton2"));
    FlatSpeedButton2->setGeometry(384, 220, 98, 26);
    FlatSpeedButton2->SetGlyph(Artwork::TransferCancelGlyph());
    FlatSpeedButton2->SetColors(clSilver, Qt::black, Qt::black);
    FlatSpeedButton2->SetFaceColor(clSilver);
    // A speed button takes no focus: only the mouse works it.
    FlatSpeedButton2->setFocusPolicy(Qt::NoFocus);
    FlatSpeedButton2->OnClick = [this] { FlatSpeedButton2Click(); };

    // The squares and the gauge are wrapped first, because the transmitter is handed both wrappers
    // when it is made. They have to stay in place as long as it uses them.
    FSquares = std::make_unique<TShapeSquares>(Shape4, Shape5);
    FGauge = std::make_unique<TGaugeProgress>(FlatGauge1);
    FTransmitter = std::make_unique<TTransmitter>(*FSquares, FTicks, FPump, *FGauge);
}

// ---- Showing the editor -------------------------------------------------------------------------

void TFrmMain::ShowEditor()
{
    // Copies the whole editor state, so a handler need not know what its command touched. It costs
    // little for unchanged cells, as ShowPicture skips pictures already in place.
    ShowPalette();
    ShowPages();
    ShowHeaders();
    ShowDrag();
    // Follows the flag that UpdateUndoMenu derives from the undo depth.
    Undo1->setEnabled(FEditor.UndoEnabled);
    FlatScrollbar1->setVisible(FEditor.FlatScrollbar1.Visible);
    FlatScrollbar1->SetParams(FEditor.FlatScrollbar1.Position, FEditor.FlatScrollbar1.Min, FEditor.FlatScrollbar1.Max);
}

void TFrmMain::ShowColours()
{
    // The pages first: with their own colours set, the form's colour no longer reaches the many
    // controls on them.
    for (int p = 0; p < PageCount; ++p)
        SetBackground(GridPages[p].Box, ToQColor(FEditor.PageColors[p]));
    SetBackground(FClient, ToQColor(FEditor.FormColor));
    for (TFlatPanel* page : {FlatPanel1, FlatPanel2}) {
        page->SetColor(ToQColor(FEditor.PalettePageColor));
        page->SetColorBorder(ToQColor(FEditor.PalettePageColor));
    }
    FlatPanel3->SetColor(ToQColor(FEditor.TransferAreaColor));
    TntPanel1->SetColor(ToQColor(FEditor.TransferTitleColor));
    TntPanel1->SetColorBorder(ToQColor(FEditor.TransferTitleColor));
}

void TFrmMain::ShowPalette()
{
    // The strip places its pages but does not switch between them, so the panels are shown and
    // hidden here, by the editor's flags.
    FlatPanel1->setVisible(FEditor.BasicPageVisible);
    FlatPanel2->setVisible(FEditor.AdvancedPageVisible);
    PaletteImages[CalibrationIconNumber - 1]->setVisible(FEditor.CalibrationIconVisible);
    for (int i = 0; i < TimeSettingCount; ++i) {
        TimeLabels[i]->SetCaption(QString::fromStdString(FEditor.TimeLabels[i].Caption));
        TimeLabels[i]->setGeometry(ToQRect(FEditor.TimeLabels[i].Bounds));
        TimeLabels[i]->Tag = FEditor.TimeLabels[i].Tag;
    }
    Label154->SetCaption(QString::fromStdString(FEditor.CycleLabel.Caption));
    Label154->setGeometry(ToQRect(FEditor.CycleLabel.Bounds));
    Label154->Tag = FEditor.CycleLabel.Tag;
}

void TFrmMain::ShowPages()
{
    for (int page = 0; page < PageCount; ++page)
        ShowPage(page);
}

void TFrmMain::ShowPage(int p)
{
    const TGridPage& page = FEditor.GridPages[p];
    TPageWidgets& widgets = GridPages[p];
    // A shown page makes the controls of the columns that come into its view; a page about to
    // show makes them before its box does, which then shows them with it.
    if (page.Visible)
        for (int i = 0; i < TopSlotCount(p); ++i)
            if (!widgets.TopCells[i] && FEditor.ColumnInView(p, i))
                BuildColumn(p, i);
    // Set after the missing columns are built. Columns that have not been built yet are skipped
    // below and get their state when ShowPage or PageWidgets makes them.
    widgets.Box->setVisible(page.Visible);
    for (int i = 0; i < TopSlotCount(p); ++i)
        if (widgets.TopCells[i])
            ShowColumn(p, i);
    if (p == RoutinePage) {
        // Displayed turns stored bounds into the place where the page shows them. Cells, labels
        // and drop frames go through it too, so the patch stays in line with them.
        FlatImage46->setGeometry(ToQRect(FEditor.Displayed(p, FEditor.PatchBounds)));
        FlatImage46->setVisible(FEditor.PatchVisible);
    }
    ShowDropFrame(p);
}

void TFrmMain::ShowDropFrame(int p)
{
    // Kept apart from ShowPage so that ShowDrag can update the frames on every pointer move
    // without going through all the columns.
    const TDropFrame& frame = FEditor.GridPages[p].DropFrame;
    GridPages[p].DropFrame->setGeometry(ToQRect(FEditor.Displayed(p, frame.Bounds)));
    GridPages[p].DropFrame->setVisible(frame.Visible);
}

void TFrmMain::ShowColumn(int p, int i)
{
    // The column must have been built: its widget pointers are used without a test.
    const TGridPage& page = FEditor.GridPages[p];
    TPageWidgets& widgets = GridPages[p];
    const auto showCell = [&](TFlatImage* image, const TCell& cell, bool visible) {
        // The picture goes in before the geometry. The cells have auto-size on, so a new picture
        // may change their size, and the editor's bounds must have the last word.
        ShowPicture(image, cell.Picture);
        image->setGeometry(ToQRect(FEditor.Displayed(p, cell.Bounds())));
        image->Tag = cell.Tag;
        image->setVisible(visible);
    };
    showCell(widgets.TopCells[i], page.TopCells[i], TopRowShown(p));
    if (i == EndSlot)
        return;
    showCell(widgets.ActionCells[i], page.ActionCells[i], true);
    showCell(widgets.ConditionCells[i], page.ConditionCells[i], true);
    const TValueLabel& value = page.ValueLabels[i];
    TTntLabel* label = widgets.ValueLabels[i];
    label->SetCaption(QString::fromStdString(value.Caption));
    label->setGeometry(ToQRect(FEditor.Displayed(p, value.Bounds)));
    label->Tag = value.Tag;
    label->setVisible(value.Visible);
    // Number labels only move. Their caption and visibility are settled in BuildColumn.
    widgets.NumberLabels[i]->setGeometry(ToQRect(FEditor.Displayed(p, page.NumberLabels[i])));
}

void TFrmMain::ShowHeaders()
{
    ShowPicture(FlatImage28, FEditor.TopRowHeader);
    ShowPicture(FlatImage29, FEditor.ActionRowHeader);
    // The tops are in the order of the three headers: index 0 places FlatImage28, 1 FlatImage29
    // and 2 FlatImage30. All share one left edge.
    FlatImage28->move(Layout::RowHeaderLeft, FEditor.RowHeaderTops[0]);
    FlatImage29->move(Layout::RowHeaderLeft, FEditor.RowHeaderTops[1]);
    FlatImage30->move(Layout::RowHeaderLeft, FEditor.RowHeaderTops[2]);
}

void TFrmMain::ShowDrag()
{
    const TDragImage& drag = FEditor.DragImage;
    // With no drag in progress the contents are left stale, since the next visible drag overwrites
    // them. The visibility, the drop frames and the cursor are still updated, which is how the end
    // of a drag clears the screen.
    if (drag.Visible) {
        Panel1->setGeometry(ToQRect(drag.Bounds));
        FlatImage31->setGeometry(Panel1->rect());
        // With None the earlier picture stays in the image.
        if (drag.Picture != TPicture::None)
            ShowPicture(FlatImage31, drag.Picture);
        FlatImage31->Tag = drag.ImageTag;
        Label155->SetCaption(QString::fromStdString(drag.LabelCaption));
        Label155->setGeometry(ToQRect(drag.LabelBounds));
        Label155->setVisible(drag.LabelVisible);
        // Raised on every update, because ShowTransferPanel may have put FlatPanel4 on top since
        // the last drag.
        Panel1->raise();
    }
    Panel1->setVisible(drag.Visible);
    for (int p = 0; p < PageCount; ++p)
        ShowDropFrame(p);
    ShowScreenCursor();
}

void TFrmMain::ShowScreenCursor()
{
    // ShowDrag comes here on every move of a drag, so an unchanged cursor leaves at once.
    if (FEditor.ScreenCursor == FAppliedCursor)
        return;
    // Qt stacks override cursors, and this method keeps at most one of its own there. Going from
    // DragCursor to PaletteCursor pops one and pushes one; going back to DefaultCursor only pops.
    // Without the pop the stack would grow, and a single restore would bring back an old cursor.
    if (FAppliedCursor != DefaultCursor)
        QApplication::restoreOverrideCursor();
    if (FEditor.ScreenCursor == DragCursor)
        QApplication::setOverrideCursor(Artwork::DragCursor());
    else if (FEditor.ScreenCursor == PaletteCursor)
        QApplication::setOverrideCursor(Artwork::PaletteCursor());
    FAppliedCursor = FEditor.ScreenCursor;
}

void TFrmMain::FlatPanel3Paint(QPainter& painter)
{
    // The area shows white with the two targets; where they overlap the upper one lies on top.
    painter.fillRect(FlatPanel3->rect(), Qt::white);
    const QImage& target = Artwork::Picture(TPicture::FlatImage37);
    painter.drawImage(QPoint(FEditor.Targets[1].Left, FEditor.Targets[1].Top), target);
    painter.drawImage(QPoint(FEditor.Targets[0].Left, FEditor.Targets[0].Top), target);
}

// ---- Handlers -------------------------------------------------------------------------------------

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, but FormShow is for the first
    // time only. Running it again would repeat start-up work on a program being edited.
    if (!FShown) {
        FShown = true;
        FEditor.FormShow();
        ShowEditor();
    }
}

void TFrmMain::FlatTab1Change()
{
    // The strip's model lives in FEditor and has already changed when this is called, so no tab
    // number needs passing.
    FEditor.FlatTab1Change();
    ShowEditor();
}

void TFrmMain::FlatTab2Change()
{
    FEditor.FlatTab2Change();
    ShowEditor();
}

void TFrmMain::FlatScrollbar1Scroll(int scrollPos)
{
    // Only the grid pages depend on this bar, so the palette and headers are left alone. ShowPages
    // also builds the columns that the new position brings into view.
    FEditor.FlatScrollbar1Scroll(scrollPos);
    ShowPages();
}

void TFrmMain::FlatScrollbar2Scroll(int scrollPos)
{
    // The targets are drawn by FlatPanel3Paint and are not widgets, so there is nothing to move:
    // the panel only has to be painted again.
    FEditor.FlatScrollbar2Scroll(scrollPos);
    // Redrawn at once, not at the next paint cycle.
    FlatPanel3->repaint();
}

// Uses the tracked pointer position in the client area's coordinates, the same ones in which
// Panel1 is placed.
QPoint TFrmMain::CursorInForm() const { return FClient->mapFromGlobal(CursorPos()); }

void TFrmMain::MouseHookProc(QPoint global)
{
    // Moves are reported whether or not anything is being dragged. A drag begins in
    // PaletteMouseMove, so until then there is nothing to do here.
    if (!FEditor.Dragging)
        return;
    // A move changes only the drag image, the drop frames and the cursor, so ShowDrag is enough; a
    // full ShowEditor for every move would be needless work.
    FEditor.DragMove(ToTPoint(FClient->mapFromGlobal(global)));
    ShowDrag();
}

void TFrmMain::PaletteMouseDown(int icon, Qt::MouseButton button, QPoint at)
{
    // A press alone changes nothing on screen. What shows starts with a later move, so no Show
    // method is called.
    FEditor.PaletteMouseDown(icon, ToButton(button), at.x(), at.y());
}

void TFrmMain::PaletteMouseMove(int icon, QPoint at)
{
    // Refreshes only when this move starts or ends a drag. While a drag goes on, MouseHookProc
    // draws each step, and doing it here as well would double the work.
    const bool wasDragging = FEditor.Dragging;
    FEditor.PaletteMouseMove(icon, at.x(), at.y(), ToTPoint(CursorInForm()));
    if (FEditor.Dragging != wasDragging)
        ShowDrag();
}

void TFrmMain::PaletteMouseUp(int, Qt::MouseButton button, QPoint)
{
    // Qt sends the release to the widget that took the press, even when the pointer is over a grid
    // page by then. Icon and position would therefore say nothing about the drop and are ignored.
    // The full refresh is needed because a drop can change the grid.
    FEditor.PaletteMouseUp(ToButton(button));
    ShowEditor();
}

void TFrmMain::TimeIconDblClick(int icon)
{
    // The dialog is passed as a function, so FEditor can ask for a value without knowing about
    // widgets, and the screen is refreshed whether the user chose OK or Cancel.
    FEditor.TimeIconDblClick(icon, ShowTimeDialog);
    ShowEditor();
}

void TFrmMain::CycleIconDblClick()
{
    FEditor.CycleIconDblClick(ShowCycleDialog);
    ShowEditor();
}

void TFrmMain::CellMouseDown(TCellRef cell, Qt::MouseButton button)
{
    // True asks for the context menu. The menu's commands carry no cell, so N4Click, N6Click and
    // N7Click rely on what FEditor noted during this call.
    if (!FEditor.CellMouseDown(cell, ToButton(button)))
        return;
    N4->setEnabled(FEditor.DeleteEnabled);
    // popup returns at once and the chosen action runs later, so N4 has to be enabled or disabled
    // before this.
    PopupMenu1->popup(CursorPos());
}

void TFrmMain::ValueLabelMouseDown(int page, int column, Qt::MouseButton button)
{
    // Value labels are identified to the editor by their grid name, built again here from page and
    // column, where cells pass a TCellRef. The rest works as in CellMouseDown.
    if (!FEditor.ValueLabelMouseDown(GridName(TGridPrefix::ValueLabel, page, column), ToButton(button)))
        return;
    N4->setEnabled(FEditor.DeleteEnabled);
    PopupMenu1->popup(CursorPos());
}

void TFrmMain::Undo1Click()
{
    FEditor.Undo1Click();
    // Refreshes the Undo entry too, so it turns grey once no step is left.
    ShowEditor();
}

void TFrmMain::N4Click()
{
    FEditor.N4Click();
    ShowEditor();
}

void TFrmMain::N6Click()
{
    FEditor.N6Click();
    ShowEditor();
}

void TFrmMain::N7Click()
{
    FEditor.N7Click();
    ShowEditor();
}

void TFrmMain::InitialMenu1Click()
{
    FEditor.InitialMenu1Click();
    ShowEditor();
}

void TFrmMain::InitialTime1Click()
{
    FEditor.InitialTime1Click();
    ShowEditor();
}

// Goes through closeEvent like the title bar's button, so a running transfer is told to stop here
// as well.
void TFrmMain::Exit1Click() { close(); }

// Returns the chosen path, or an empty string when the user cancels. The pointer is taken by
// reference so that the dialog made on first use is stored in the caller's member and found there
// the next time.
QString TFrmMain::RunFileDialog(QFileDialog*& dialog, const TFileDialogDesign& design)
{
    // Made when a command first needs it, not at start-up: a file dialog builds its whole widget
    // tree and file-system model when it is made. It is kept, with the name chosen last.
    if (!dialog) {
        dialog = new QFileDialog(this, QString::fromLatin1(design.Title));
        dialog->setObjectName(QString::fromLatin1(design.Name));
        // The dialogs neither insist that the file exists nor ask before overwriting: the
        // commands do both themselves.
        dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog->setAcceptMode(design.Mode);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(QStringLiteral("data file (*.dat)"));
        // A name typed without an extension gets this one: run1 comes back as run1.dat. The
        // overwrite test in Close1Click thus sees the final name.
        dialog->setDefaultSuffix(QStringLiteral("dat"));
    }
    // Each use starts in the program's own folder; a name chosen there before takes the dialog
    // back to its folder, as the platform's dialogs do with a file name that holds a path.
    dialog->setDirectory(QCoreApplication::applicationDirPath());
    // With nothing chosen the list may hold a folder, and a name chosen earlier may no longer
    // exist. Only an existing file is selected again.
    const QStringList chosen = dialog->selectedFiles();
    if (!chosen.isEmpty() && QFileInfo(chosen.first()).isFile())
        dialog->selectFile(chosen.first());
    const int result = dialog->exec();
    // Return in the name box accepts the dialog even while the box's list of completions is
    // open, and that list would stay on screen over the main window, taking the next click.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

void TFrmMain::Open1Click()
{
    const QString fileName = RunFileDialog(OpenDialog1, OpenDialogDesign);
    if (fileName.isEmpty())
        return;
    // The file is read into a snapshot and not into the live program. Only a successful read goes
    // on to RestoreSnapshot, so the failure branches below leave the grid as it is shown.
    const TFileResult result = OpenProgramFile(fileName.toStdString(), FEditor.Snapshots[0]);
    switch (result.Status) {
    case TFileStatus::Done:
        FEditor.RestoreSnapshot(false);
        ShowEditor();
        return;
    case TFileStatus::NotExists:
    // These two outcomes share a message box with a caption of its own; other failures use the
    // general error box.
    case TFileStatus::BadSignature:
        ShowMessageBox(this, ToQString(result.Message), ToQString(ProgramFileTexts::ErrorCaption));
        return;
    default:
        ShowErrorBox(this, ToQString(result.Message));
        return;
    }
}

void TFrmMain::Close1Click()
{
    const QString fileName = RunFileDialog(SaveDialog1, SaveDialogDesign);
    if (fileName.isEmpty())
        return;
    // The dialog's own overwrite question is switched off, so this is the one place that asks.
    // Declining ends the command without offering another name.
    if (QFileInfo::exists(fileName) && !ConfirmOverwrite(fileName))
        return;
    const TFileResult result = SaveProgramFile(fileName.toStdString(), FEditor);
    // A successful save gives no message.
    if (!result.Ok())
        ShowErrorBox(this, ToQString(result.Message));
}

void TFrmMain::extShow1Click()
{
    // Compiles afresh on each call, so the text matches the grid at this moment. It is the same
    // compilation that a transfer gets through the member CompileProgram.
    const TProgramBlocks blocks = Mendrova::CompileProgram(FEditor);
    ShowProgramText(blocks.Routine, blocks.Sub1, blocks.Sub2, *this);
}

void TFrmMain::Abort1Click() { ShowAboutBox(); }

// ---- Transfer ----------------------------------------------------------------------------------------

void TFrmMain::DataSend1Click() { FTransmitter->Transfer(*this, DumpFilePath()); }

// Only raises the flag; the panel is not touched here. The click arrives while Transfer is still
// running, so stopping and tidying up are left to the transmitter.
void TFrmMain::FlatSpeedButton2Click() { FTransmitter->TransferAborted = true; }

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Set without asking whether a transfer is running. The window can be closed from within one,
    // and Transfer has to come to an end before control returns to the event loop in main.
    FTransmitter->TransferAborted = true;
    event->accept();
}

// The transmitter was given FTicks itself, so changing its target is enough and nothing is
// rebuilt. Null goes back to the system source. A source passed in is only pointed to, so it must
// live until it is replaced.
void TFrmMain::SetTickSource(TTickSource* ticks) { FTicks.Target = ticks ? ticks : &FTicks.System; }

void TFrmMain::ShowTransferPanel()
{
    // The frames take the targets' places; the squares take the frames'.
    const QImage& target = Artwork::Picture(TPicture::FlatImage37);
    // Pairs each frame and square with its target: Image2 and Shape4 with target 0, Image1 and
    // Shape5 with target 1.
    for (auto [frame, square, bounds] : {std::tuple{Image2, Shape4, FEditor.Targets[0]},
                                         std::tuple{Image1, Shape5, FEditor.Targets[1]}}) {
        frame->setGeometry(ToQRect(bounds));
        frame->SetPicture(target);
        frame->show();
        square->hide();
        // Read back from the frame after its picture is set, so a square gets the frame's final
        // size even if auto-size changed it.
        square->setGeometry(frame->geometry());
    }
    FlatPanel4->raise();
    FlatPanel4->show();
    // The panel opens with neither frames nor squares in view. ShowFrames or ShowSquares then
    // picks a pair.
    Image1->hide();
    Image2->hide();
}

// The qualifier selects the free function. Without it the member would call itself without end.
bool TFrmMain::ConfirmTransfer() { return Mendrova::ConfirmTransfer(); }

// Qualified because the member hides the free function of the same name, which takes the editor as
// its argument.
TProgramBlocks TFrmMain::CompileProgram() { return Mendrova::CompileProgram(FEditor); }

void TFrmMain::ShowSquares()
{
    // Frames and squares lie in the same places, so one pair is hidden before the other is shown.
    // ShowFrames does the reverse.
    Image1->hide();
    Image2->hide();
    Shape4->show();
    Shape5->show();
}

void TFrmMain::ShowFrames()
{
    Shape4->hide();
    Shape5->hide();
    Image1->show();
    Image2->show();
}

// Hides just the outer panel. Its children keep their state, and ShowTransferPanel sets them up
// again for the next transfer.
void TFrmMain::HideTransferPanel() { FlatPanel4->hide(); }

void TFrmMain::ShowDumpFileError(const TDumpFileError& error)
{
    const char* format = error.Step == TDumpFileError::TStep::Create ? "Cannot create file \"%1\". %2"
                                                                     : "Cannot write file \"%1\". %2";
    // Both texts are filled in by a single arg call, which replaces the two markers in one pass.
    // With two calls in a row, a path such as a%2b would have the reason inserted in its middle.
    ShowErrorBox(this, QString::fromLatin1(format).arg(ToQString(error.Path), ToQString(error.Reason)));
}

}  // namespace Mendrova
