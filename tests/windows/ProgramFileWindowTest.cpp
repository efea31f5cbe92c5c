// "Save AS (&S)" and "Open (&O)" as a user meets them: a program built with the mouse, the file
// dialogs answered by typing a name and pressing Enter, the overwrite question and the error boxes.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <sys/xattr.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "core/files/ProgramFile.h"
#include "tests/core/files/AccessList.h"
#include "tests/core/files/NamedPipe.h"
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/files/RootRights.h"
#include "tests/core/transfer/TempFolder.h"
#include "tests/windows/ModalDriver.h"
#include "tests/windows/WindowTest.h"
#include "windows/FlatTabs.h"
#include "windows/MsgFrm.h"
#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

using Testing::ReadWholeFile;

// Drives the main window's save and open commands with real mouse and key events, then checks the
// bytes on disk and what the widgets show. A typical test builds a program by dragging icons and
// triggers a command with a TModalScript, whose steps answer the file dialog and the boxes after
// it in the order they appear. Shown copies the window's state into a TProgramShown, and
// ExpectSameProgram compares two such copies, one taken before a command and one after. A script
// has to name each modal window its command brings up, since a missing or an extra one fails the
// test.
const QString OverwriteQuestion = QString::fromUtf8(" is already exists. \n\rDo you want to overwrite it\xEF\xBC\x9F");

// A file dialog answered from the keyboard: the name typed into the name box, then Return. The
// keys go through the dialog's window, so that they reach the name box, or its list of
// completions while that is open, as a user's keys do.
void TypeInto(QFileDialog& dialog, const QByteArray& keys, bool clear)
{
    // "fileNameEdit" is the object name Qt gives the name box of its own file dialog, so a native
    // dialog would not have it. If it is missing, the assertion leaves this helper alone; the
    // dialog then stays open, and ModalDriving::Answer reports that and closes it.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Without this the keys would join whatever name the box still holds from its last use.
    // Passing clear as false with no keys chooses that last name with Return alone.
    if (clear)
        edit->clear();
    // Each byte becomes one key click, which suits plain ASCII names; a character of several bytes
    // would arrive as several keys.
    for (const char key : keys)
        QTest::keyClick(dialog.windowHandle(), key);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
}

std::function<void(QFileDialog&)> Type(const QString& name, QString* titleSeen = nullptr, QString* folderSeen = nullptr)
{
    // Captures by value, because the script runs the answer after Type has returned. The two
    // pointers are copied as pointers, so the strings they name must outlive the run; null means
    // the caller does not want that value.
    return [=](QFileDialog& dialog) {
        if (titleSeen)
            *titleSeen = dialog.windowTitle();
        if (folderSeen)
            *folderSeen = dialog.directory().absolutePath();
        // Typing comes last: its Return ends the dialog, so the title and folder are read while
        // the dialog still shows what the command set.
        TypeInto(dialog, name.toLocal8Bit(), true);
    };
}

// A message box: what it says, then OK.
struct TBoxSeen {
    QString Caption, Text;
    // A TBoxSeen that was not filled in also says NoIcon, so a test that expects NoIcon needs the
    // caption or text as well to prove that a box was read.
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
};

std::function<void(QMessageBox&)> ReadAndOk(TBoxSeen& seen)
{
    // Holds a reference to the caller's TBoxSeen, which must live until the command has returned.
    return [&seen](QMessageBox& box) {
        // Read before the click, which ends the box. The box must have an OK button, since ClickOn
        // asks the widget for its middle.
        seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
        ClickOn(box.button(QMessageBox::Ok));
    };
}

// The overwrite question: its caption and text, then the given answer.
std::function<void(TFrmMsg&)> Answer(bool yes, QString* caption, QString* question)
{
    // Unlike in Type, both pointers are written without a check and must not be null. FlatButton1
    // is the yes of the question and FlatButton2 the no.
    return [=](TFrmMsg& form) {
        *caption = form.windowTitle();
        *question = form.TntLabel2->Caption();
        ClickOn(yes ? form.FlatButton1 : form.FlatButton2);
    };
}

// What the window shows of a program, read back from its widgets.
struct TCellShown {
    int Tag = 0;
    // The pixmap's cache key stands for the picture: copies that share one pixmap have the same
    // key, so cells can be compared without looking at pixels.
    qint64 Picture = 0;
    QSize Size;
    friend bool operator==(const TCellShown&, const TCellShown&) = default;
};
struct TValueShown {
    bool Visible = false;
    int Tag = 0;
    QString Caption;
    friend bool operator==(const TValueShown&, const TValueShown&) = default;
};
struct TProgramShown {
    std::vector<TCellShown> Cells;
    std::vector<TValueShown> Values;
    std::vector<QString> Settings;  // the nine times and the cycle count, caption and Tag
    int PaletteTab = 0, PageTab = 0;
    std::vector<bool> PagesVisible;
    bool BasicVisible = false, AdvancedVisible = false;
};

// Joins both values so that a difference in either one shows: a caption of 006 with a Tag of 6
// gives "006=6".
QString Setting(const TTntLabel* label) { return label->Caption() + QLatin1Char('=') + QString::number(label->Tag); }

// Cells are stored page by page, the top cells first and then action and condition in turn for
// each column. On page 0 with t top cells, the action cell of column c is therefore number t + 2c
// and its condition cell t + 2c + 1, which helps to find the cell that a failure names by number.
TProgramShown Shown(TFrmMain& main)
{
    TProgramShown shown;
    const auto cell = [&](const TFlatImage* image) {
        shown.Cells.push_back({image->Tag, image->Picture().cacheKey(), image->size()});
    };
    for (int p = 0; p < PageCount; ++p) {
        const TPageWidgets& page = main.PageWidgets(p);
        for (int i = 0; i < TopSlotCount(p); ++i)
            cell(page.TopCells[i]);
        for (int c = 0; c < ColumnCount(p); ++c) {
            cell(page.ActionCells[c]);
            cell(page.ConditionCells[c]);
            const TTntLabel* value = page.ValueLabels[c];
            // Visibility is asked relative to the page's box. A plain isVisible would be false for
            // every label on a page that is not the one shown, and differences there would be
            // lost.
            shown.Values.push_back({value->isVisibleTo(page.Box), value->Tag, value->Caption()});
        }
        // Here the real visibility is wanted, as it tells which page is in front.
        shown.PagesVisible.push_back(page.Box->isVisible());
    }
    for (const TTntLabel* label : main.TimeLabels)
        shown.Settings.push_back(Setting(label));
    shown.Settings.push_back(Setting(main.Label154));
    shown.PaletteTab = main.FlatTab1->Model().TabIndex();
    shown.PageTab = main.FlatTab2->Model().TabIndex();
    shown.BasicVisible = main.FlatPanel1->isVisible();
    shown.AdvancedVisible = main.FlatPanel2->isVisible();
    return shown;
}

// The sizes are asserted before the loops index both lists with one counter. Within the loops each
// difference is reported separately, so one run names all the cells that differ. A failed
// assertion returns from this function, not from the test that called it.
void ExpectSameProgram(const TProgramShown& actual, const TProgramShown& expected)
{
    ASSERT_EQ(actual.Cells.size(), expected.Cells.size());
    for (std::size_t i = 0; i < actual.Cells.size(); ++i) {
        EXPECT_EQ(actual.Cells[i].Tag, expected.Cells[i].Tag) << "cell " << i;
        EXPECT_EQ(actual.Cells[i].Picture, expected.Cells[i].Picture) << "cell " << i;
        EXPECT_EQ(actual.Cells[i].Size, expected.Cells[i].Size) << "cell " << i;
    }
    ASSERT_EQ(actual.Values.size(), expected.Values.size());
    for (std::size_t i = 0; i < actual.Values.size(); ++i) {
        EXPECT_EQ(actual.Values[i].Visible, expected.Values[i].Visible) << "value label " << i;
        // The Tag and caption of a hidden label are left out, as the user cannot see them: two
        // hidden labels with different captions count as the same.
        if (expected.Values[i].Visible) {
            EXPECT_EQ(actual.Values[i].Tag, expected.Values[i].Tag) << "value label " << i;
            EXPECT_EQ(actual.Values[i].Caption, expected.Values[i].Caption) << "value label " << i;
        }
    }
    EXPECT_EQ(actual.Settings, expected.Settings);
    EXPECT_EQ(actual.PaletteTab, expected.PaletteTab);
    EXPECT_EQ(actual.PageTab, expected.PageTab);
    EXPECT_EQ(actual.PagesVisible, expected.PagesVisible);
    EXPECT_EQ(actual.BasicVisible, expected.BasicVisible);
    EXPECT_EQ(actual.AdvancedVisible, expected.AdvancedVisible);
}

class ProgramFileWindow : public TMainWindowTest {
protected:
    // A whole drag onto the cell, which must drop the icon.
    void DragOnto(int number, TFlatImage* cell)
    {
        const int depth = Main->Editor().UndoDepth;
        EXPECT_TRUE(User->DragOnto(number, cell).Started) << "no drag from icon " << number;
        // A drop adds one undo step, so the depth tells a drop from a drag that ended without one.
        // From depth 3 it must become 4; at UndoLimit it stays there, hence the minimum.
        ASSERT_EQ(Main->Editor().UndoDepth, std::min(depth + 1, UndoLimit)) << "icon " << number << " was not dropped";
    }
    TPageWidgets& Page(int page) const { return Main->PageWidgets(page); }

    // ---- The file commands ----
    // A script whose first window is the command's file dialog, answered by typing the name.
    static TModalScript Typing(const QString& name, QString* title = nullptr, QString* folder = nullptr)
    {
        TModalScript script;
        script.Then<QFileDialog>(Type(name, title, folder));
        return script;
    }
    // Takes the script by value. Then returns a reference to the script it was called on, often
    // the temporary made by Typing, and the copy is made from it here. Passing a script that has
    // not run makes the copy start at its first step.
    static void Run(QAction* command, TModalScript script)
    {
        // The modal loops run inside trigger, so the command and all its windows are finished on
        // return. The result can be dropped because the script records its own failures.
        script.Run([command] { command->trigger(); });
    }

    // A program on all three kinds of page content: the calibration and a sensor test, motions
    // with times, a changed time setting, a repeat, a subroutine call, a changed cycle count, and
    // a step on Subroutine 1, which is the page shown at the end.
    void BuildProgram()
    {
        TPageWidgets& routine = Page(RoutinePage);
        DragOnto(CalibrationIconNumber, routine.ConditionCells[0]);
        DragOnto(MotionIconNumber(0), routine.ActionCells[1]);
        DragOnto(TimeIconNumber(2), routine.ConditionCells[1]);
        DragOnto(MotionIconNumber(1), routine.ActionCells[2]);
        DragOnto(SensorIconNumber(0), routine.ConditionCells[2]);
        // Column 3 stays free for the subroutine call further down. Column 4 gets no time icon and
        // is filled before time setting 1 changes, so its label later shows whether the change
        // reaches a motion already placed.
        DragOnto(MotionIconNumber(2), routine.ActionCells[4]);

        // Time setting 1 from 1.0 to 1.1 in its dialog.
        WhenModalShown([](QWidget& dialog) {
            ClickOn(Component(dialog, "FlatSpeedButton5"));  // units +
            ClickOn(Component(dialog, "FlatSpeedButton8"));  // OK
        });
        // The answer has to be set up before the double click, whose handler runs the dialog's
        // modal loop; the timer of WhenModalShown fires inside that loop.
        QTest::mouseDClick(Icon(TimeIconNumber(0)), Qt::LeftButton, {}, QPoint(20, 20));

        // The repeat and subroutine icons are on this tab, and an icon must be on show for the
        // mouse to press it.
        ClickTab(Main->FlatTab1, 1);  // Advanced
        DragOnto(RepeatStartIconNumber, routine.TopCells[1]);
        DragOnto(RepeatEndIconNumber, routine.TopCells[3]);
        DragOnto(Sub1IconNumber, routine.ActionCells[3]);
        // The cycle count from 5 to 6 in its dialog.
        WhenModalShown([](QWidget& dialog) {
            ClickOn(Component(dialog, "FlatSpeedButton11"));  // units +
            ClickOn(Component(dialog, "FlatSpeedButton1"));   // OK
        });
        QTest::mouseDClick(Icon(RepeatEndIconNumber), Qt::LeftButton, {}, QPoint(20, 20));

        ClickTab(Main->FlatTab1, 0);
        ClickTab(Main->FlatTab2, 1);  // Subroutine 1
        // With Basic and Subroutine 1 chosen at the end, the two tab bytes in the saved file
        // differ, 0 and 1, so a swap of them would be noticed.
        DragOnto(MotionIconNumber(3), Page(1).ActionCells[0]);
    }

    std::string Path(const char* name) const { return Folder.File(name); }
    QString QPath(const char* name) const { return QString::fromStdString(Path(name)); }
    static void WriteFile(const std::string& path, const std::string& content)
    {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a command opens it. The content goes out by its length, zero bytes
        // included.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    // The bytes the editor of a fresh window would write, with some bytes changed.
    std::string FreshFile(std::initializer_list<std::pair<std::size_t, std::uint8_t>> changes = {}) const
    {
        // An editor of its own supplies the bytes, so making a file leaves the editor and widgets
        // of Main as they are.
        TEditor fresh;
        fresh.FormCreate();
        const TProgramFileBytes bytes = WriteProgramFile(fresh);
        std::string file(bytes.begin(), bytes.end());
        // Offsets count from the start of the file and are not checked, so they must lie below its
        // length of 739. For example, {738, 2} sets the last byte, the page, to 2.
        for (const auto& [offset, value] : changes)
            file[offset] = char(value);
        return file;
    }

    // Each test gets a new fixture object and with it its own folder, so names such as robot.dat
    // can be used again in every test.
    Testing::TTempFolder Folder;
};

// Three stages: build and save, change everything that was saved, then open and compare with the
// state recorded before the save.
TEST_F(ProgramFileWindow, SavedProgramOpensAgainAsItWasBuilt)
{
    BuildProgram();
    const TPageWidgets& routine = Page(RoutinePage);
    // What the mouse built.
    ASSERT_EQ(routine.ConditionCells[0]->Tag, 0x38);
    // Nothing was dropped on this cell: the calibration in the condition cell of the same column
    // blocks it.
    ASSERT_EQ(routine.ActionCells[0]->Tag, BlockedCell);
    ASSERT_EQ(routine.ConditionCells[1]->Tag, TimeIconTag(2));
    ASSERT_EQ(routine.ValueLabels[1]->Caption(), QStringLiteral("3.0"));
    ASSERT_EQ(routine.ConditionCells[2]->Tag, 0x30);
    ASSERT_EQ(routine.TopCells[1]->Tag, RepeatStartTag);
    ASSERT_EQ(routine.TopCells[3]->Tag, RepeatEndIconTag);
    ASSERT_EQ(routine.ActionCells[3]->Tag, 0x60);
    // Columns without a time icon of their own show time setting 1, here after its change from 1.0
    // to 1.1, while column 1 shows the 3.0 of the icon dropped on it.
    ASSERT_EQ(routine.ValueLabels[4]->Caption(), QStringLiteral("1.1"));
    ASSERT_EQ(Page(1).ActionCells[0]->Tag, 0x13);
    ASSERT_EQ(Page(1).ValueLabels[0]->Caption(), QStringLiteral("1.1"));
    ASSERT_EQ(Main->Label154->Caption(), QStringLiteral("006"));
    ASSERT_TRUE(Page(1).Box->isVisible());

    const TProgramShown built = Shown(*Main);
    const int depth = Main->Editor().UndoDepth;
    Run(Main->Close1, Typing(QPath("robot.dat")));
    const std::string file = ReadWholeFile(Path("robot.dat"));
    ASSERT_EQ(file.size(), 739u);
    EXPECT_EQ(file.substr(0, 13), "Quornisk V1.0");
    // Numbers take four bytes, lowest byte first, and times count tenths of a second: 0x0B is 11,
    // so 1.1 s. The explicit length is needed because the literal contains zero bytes, at which
    // the string would otherwise end.
    EXPECT_EQ(file.substr(13, 4), std::string("\x0B\0\0\0", 4));  // time setting 1: 1.1 s
    // The nine times start at 13 and take 4 bytes each, so the cycle count follows at 13 + 9 * 4 =
    // 49.
    EXPECT_EQ(file.substr(49, 4), std::string("\x06\0\0\0", 4));  // the cycle count
    EXPECT_EQ(file.substr(737), std::string("\0\x01", 2));         // Basic, Subroutine 1
    EXPECT_EQ(Main->Editor().UndoDepth, depth);
    ExpectSameProgram(Shown(*Main), built);

    // Everything away: empty cells, the default times, another cycle count, the Routine with
    // "Advanced".
    Main->InitialMenu1->trigger();
    // Whatever still matched the saved program would pass the comparison below even if the open
    // skipped it, so the cells, times, cycle count and both tabs are all moved away first.
    Main->InitialTime1->trigger();
    // The Routine has to come first, because the palette's second tab is not there while a
    // subroutine page is shown.
    ClickTab(Main->FlatTab2, 0);
    ClickTab(Main->FlatTab1, 1);
    WhenModalShown([](QWidget& dialog) {
        ClickOn(Component(dialog, "FlatSpeedButton12"));  // units -
        ClickOn(Component(dialog, "FlatSpeedButton12"));
        ClickOn(Component(dialog, "FlatSpeedButton1"));
    });
    QTest::mouseDClick(Icon(RepeatEndIconNumber), Qt::LeftButton, {}, QPoint(20, 20));
    // Two presses of minus take the saved 6 to 4, so an open that left the count alone would be
    // noticed.
    ASSERT_EQ(Main->Label154->Caption(), QStringLiteral("004"));
    ASSERT_EQ(routine.ActionCells[3]->Tag, EmptyCell);
    ASSERT_EQ(Main->TimeLabels[0]->Caption(), QStringLiteral("1.0"));
    ASSERT_TRUE(Main->FlatPanel2->isVisible());

    // Taken afresh, because clearing the program above adds an undo step of its own.
    const int depthBeforeOpen = Main->Editor().UndoDepth;
    Run(Main->Open1, Typing(QPath("robot.dat")));
    ExpectSameProgram(Shown(*Main), built);
    EXPECT_EQ(Main->Editor().UndoDepth, depthBeforeOpen);
    // Each cell shows the picture the opened program gives it, not merely the one it showed before.
    const auto picture = [](TPicture p) { return Artwork::Picture(p).cacheKey(); };
    // The state before the save came from the same widgets, so comparing against it alone would
    // not show a picture that was wrong both times. The artwork gives an independent value to
    // compare with.
    EXPECT_EQ(routine.ConditionCells[0]->Picture().cacheKey(), picture(PaletteIconPicture(CalibrationIconNumber)));
    EXPECT_EQ(routine.TopCells[0]->Picture().cacheKey(), picture(TPicture::FlatImage41));
    EXPECT_EQ(routine.ActionCells[0]->Picture().cacheKey(), picture(TPicture::FlatImage40));
    EXPECT_EQ(routine.TopCells[1]->Picture().cacheKey(), picture(TPicture::FlatImage39));
    EXPECT_EQ(routine.TopCells[3]->Picture().cacheKey(), picture(TPicture::FlatImage35));
    EXPECT_EQ(routine.ActionCells[3]->Picture().cacheKey(), picture(PaletteIconPicture(Sub1IconNumber)));
    EXPECT_EQ(Page(1).ActionCells[0]->Picture().cacheKey(), picture(PaletteIconPicture(MotionIconNumber(3))));
    // The palette hides the calibration icon while the program holds a calibration. Basic, the
    // icon's tab, is shown here, so it is the icon itself that is hidden. Icons are numbered from
    // 1 and the array from 0.
    EXPECT_FALSE(Main->PaletteImages[CalibrationIconNumber - 1]->isVisible());
}

TEST_F(ProgramFileWindow, DialogsStartInTheProgramsFolderAddDatAndKeepTheLastName)
{
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    // This test saves into the program's own folder, not a temporary one, so the process number
    // keeps runs at the same time apart.
    const QString name = QStringLiteral("mendrova-window-test-%1").arg(QCoreApplication::applicationPid());
    const QString saved = QDir(programFolder).filePath(name + QStringLiteral(".dat"));
    struct TRemove {
        QString Path;
        // As a destructor it also runs when a failed assertion leaves the test early, so no file
        // stays behind in the program's folder.
        ~TRemove() { QFile::remove(Path); }
    } removeAtEnd{saved};

    // The dialogs are made when a command first needs them, not at start-up.
    EXPECT_TRUE(Main->findChildren<QFileDialog*>().isEmpty());
    DragOnto(MotionIconNumber(0), Page(RoutinePage).ActionCells[5]);
    QString title, folder;
    Run(Main->Close1, Typing(name, &title, &folder));
    EXPECT_EQ(title, QStringLiteral("Data file Save"));
    EXPECT_EQ(folder, programFolder);
    EXPECT_EQ(ReadWholeFile(saved.toStdString()).size(), 739u);

    // The open dialog shares nothing with the save dialog; the name without ".dat" finds the file.
    Main->InitialMenu1->trigger();
    // Starts as something other than the empty name expected, so the check cannot pass if the
    // answer did not run.
    QString nameShown = QStringLiteral("unread");
    TModalScript open;
    open.Then<QFileDialog>([&](QFileDialog& dialog) {
        nameShown = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // Type only makes an answer; calling it at once on this dialog fills in title and folder
        // and types the name.
        Type(name, &title, &folder)(dialog);
    });
    Run(Main->Open1, open);
    EXPECT_EQ(nameShown, QString());
    EXPECT_EQ(title, QStringLiteral("Open Data File"));
    EXPECT_EQ(folder, programFolder);
    EXPECT_EQ(Page(RoutinePage).ActionCells[5]->Tag, 0x10);

    // Each dialog comes back with its own last name, in the program's folder: Enter alone
    // chooses it again.
    QStringList filters;
    // Taken after each command has run once, so the pointers name the dialogs made then; finding
    // the same ones below shows that they are reused and not made anew.
    const QFileDialog* const madeFirst[] = {Main->SaveDialog1, Main->OpenDialog1};
    for (QAction* command : {Main->Close1, Main->Open1}) {
        const bool saving = command == Main->Close1;
        const QFileDialog* shown = nullptr;
        TModalScript again;
        again.Then<QFileDialog>([&](QFileDialog& dialog) {
            shown = &dialog;
            folder = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            nameShown = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            TypeInto(dialog, {}, false);
        });
        // The save dialog chooses a file that now exists, so the overwrite question follows and is
        // answered with no. Opening asks nothing, and an extra step would fail the script.
        if (saving)
            again.Then<TFrmMsg>([](TFrmMsg& form) { ClickOn(form.FlatButton2); });
        Run(command, again);
        EXPECT_EQ(folder, programFolder) << saving;
        EXPECT_EQ(nameShown, name + QStringLiteral(".dat")) << saving;
        EXPECT_EQ(filters, QStringList{QStringLiteral("data file (*.dat)")}) << saving;
        EXPECT_EQ(shown, madeFirst[saving ? 0 : 1]) << saving;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), saving ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    }
}

TEST_F(ProgramFileWindow, SavingOverAFileAsksFirst)
{
    // Longer than the 739 bytes of a program, so old bytes left behind the new content would show
    // in the size.
    const std::string old(1000, 'o');
    WriteFile(Path("robot.dat"), old);
    QString caption, question;

    Run(Main->Close1, Typing(QPath("robot.dat")).Then<TFrmMsg>(Answer(false, &caption, &question)));
    EXPECT_EQ(caption, QStringLiteral("Confirm save as"));
    EXPECT_EQ(question, QStringLiteral("robot.dat") + OverwriteQuestion);
    EXPECT_EQ(ReadWholeFile(Path("robot.dat")), old);

    // Emptied so that the text from the first question cannot satisfy the second check.
    question.clear();
    Run(Main->Close1, Typing(QPath("robot.dat")).Then<TFrmMsg>(Answer(true, &caption, &question)));
    EXPECT_EQ(question, QStringLiteral("robot.dat") + OverwriteQuestion);
    const std::string saved = ReadWholeFile(Path("robot.dat"));
    EXPECT_EQ(saved.size(), 739u);
    EXPECT_EQ(saved.substr(0, 13), "Quornisk V1.0");
}

// In a folder that everyone writes to, as /tmp, another user plants a link to the saver's private
// file under the name the saver saves to, before the save or while the overwrite question is
// open: the save follows no such link, whatever the machine's own guard against it.
TEST_F(ProgramFileWindow, SaveFollowsNoLinkAnotherUserPlantedInAFolderEveryoneWrites)
{
    namespace fs = std::filesystem;
    if (!Testing::RunAsRoot())
        GTEST_SKIP() << "only root can make a file or link another user's";
    constexpr uid_t OtherUser = 12345;
    fs::create_directory(Path("mine"));
    const std::string precious = Path("mine/precious.txt");
    WriteFile(precious, "the saver's own notes");
    fs::permissions(precious, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(Path("shared"));
    fs::permissions(Path("shared"), fs::perms::all | fs::perms::sticky_bit);
    const std::string saved = Path("shared/prog.dat");
    const auto plantLink = [&] {
        // A link cannot be made under a name that is taken, so whatever stands there goes first.
        // In the second round this swaps the file for the link while the question about it is
        // still open.
        fs::remove(saved);
        fs::create_symlink(precious, saved);
        // lchown gives the link itself to the other user; chown would follow it and give away the
        // precious file instead.
        ASSERT_EQ(::lchown(saved.c_str(), OtherUser, OtherUser), 0);
    };

    // The two rounds differ in what the name stands for when the question comes up, the link
    // itself or a plain file swapped later. Both must end in the same refusal.
    for (const bool duringTheQuestion : {false, true}) {
        SCOPED_TRACE(duringTheQuestion ? "planted while the question is open" : "planted before the save");
        if (duringTheQuestion) {
            // The other user's own file first, which the question is about.
            fs::remove(saved);
            WriteFile(saved, "theirs");
            // Read and write for everyone, so the mode of the other user's file is no reason for
            // the save to be refused.
            fs::permissions(saved, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
            ASSERT_EQ(::chown(saved.c_str(), OtherUser, OtherUser), 0);
        } else {
            plantLink();
        }
        QString caption, question;
        TBoxSeen seen;
        Run(Main->Close1, Typing(QString::fromStdString(saved))
                              .Then<TFrmMsg>([&](TFrmMsg& form) {
                                  if (duringTheQuestion)
                                      plantLink();
                                  // The link is in place before the click on yes, so it is there
                                  // when the save begins to write.
                                  Answer(true, &caption, &question)(form);
                              })
                              .Then<QMessageBox>(ReadAndOk(seen)));
        EXPECT_EQ(question, QStringLiteral("prog.dat") + OverwriteQuestion);
        EXPECT_EQ(seen.Icon, QMessageBox::Critical);
        EXPECT_EQ(seen.Text.toStdString(), "Cannot create file \"" + saved + "\". Permission denied");
        EXPECT_EQ(ReadWholeFile(precious), "the saver's own notes");
        // The link must still be there as well: the save neither writes through it nor puts a file
        // in its place.
        EXPECT_TRUE(fs::is_symlink(saved));
        EXPECT_EQ(fs::status(precious).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(ProgramFileWindow, OpenReportsMissingAndForeignFilesAndChangesNothing)
{
    DragOnto(MotionIconNumber(1), Page(RoutinePage).ActionCells[2]);
    // A successful open brings Basic to the front, so leaving Advanced shown lets the comparison
    // below notice an open that got that far.
    ClickTab(Main->FlatTab1, 1);
    const TProgramShown before = Shown(*Main);
    const TEditorSnapshot slot = Main->Editor().Snapshots[0];
    const int depth = Main->Editor().UndoDepth;

    TBoxSeen seen;
    Run(Main->Open1, Typing(QPath("missing.dat")).Then<QMessageBox>(ReadAndOk(seen)));
    EXPECT_EQ(seen.Caption, QStringLiteral("Error"));
    EXPECT_EQ(seen.Text, QStringLiteral("File is not exists..."));
    EXPECT_EQ(seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.Buttons, QMessageBox::Ok);

    std::string foreign = FreshFile();
    // Offset 12 is the last character of the 13-byte heading, so "Quornisk V1.0" becomes "Quornisk
    // V1.1" while the rest stays a valid program. The next file covers the other side of that
    // edge, a heading cut after 12 bytes.
    foreign[12] = '1';
    const struct {
        const char* name;
        std::string content;
    } files[] = {
        {"foreign.dat", foreign},
        {"twelve.dat", "Quornisk V1."},
        {"empty.dat", ""},
    };
    for (const auto& f : files) {
        WriteFile(Path(f.name), f.content);
        // Emptied for each file, since the same box is expected every time and an earlier reading
        // would pass for a new one.
        seen = {};
        Run(Main->Open1, Typing(QPath(f.name)).Then<QMessageBox>(ReadAndOk(seen)));
        EXPECT_EQ(seen.Caption, QStringLiteral("Error")) << f.name;
        EXPECT_EQ(seen.Text, QStringLiteral("File is error...")) << f.name;
        EXPECT_EQ(seen.Icon, QMessageBox::NoIcon) << f.name;
        EXPECT_EQ(seen.Buttons, QMessageBox::Ok) << f.name;
    }
    ExpectSameProgram(Shown(*Main), before);
    // The depth alone would not show a snapshot overwritten in place, so the slot's bytes are
    // compared too.
    EXPECT_EQ(std::memcmp(&Main->Editor().Snapshots[0], &slot, sizeof slot), 0);
    EXPECT_EQ(Main->Editor().UndoDepth, depth);
}

TEST_F(ProgramFileWindow, SaveThatCannotWriteShowsTheErrorAndKeepsTheOldFile)
{
    // The folder named is a plain file.
    WriteFile(Path("plain"), "x");
    const std::string inPlain = Path("plain") + "/robot.dat";
    TBoxSeen seen;
    // There is no overwrite question in this script, as nothing can exist below a plain file; the
    // error box comes straight after the dialog.
    Run(Main->Close1, Typing(QString::fromStdString(inPlain)).Then<QMessageBox>(ReadAndOk(seen)));
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Caption, QStringLiteral("Mendrova"));
    EXPECT_EQ(seen.Text.toStdString(), "Cannot create file \"" + inPlain + "\". Not a directory");
    EXPECT_EQ(seen.Buttons, QMessageBox::Ok);
    EXPECT_EQ(ReadWholeFile(Path("plain")), "x");

    // The folder has gone by the time the name is chosen.
    const std::string gone = Path("gone");
    std::filesystem::create_directory(gone);
    TModalScript script;
    script.Then<QFileDialog>([&](QFileDialog& dialog) {
        // Removed while the dialog is open, so the folder existed when the command began and is
        // missing when the save tries to create the file.
        std::filesystem::remove(gone);
        Type(QString::fromStdString(gone + "/robot.dat"))(dialog);
    });
    Run(Main->Close1, script.Then<QMessageBox>(ReadAndOk(seen)));
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Text.toStdString(), "Cannot create file \"" + gone + "/robot.dat\". No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(gone));

    // The disk fills up during the save over an existing file.
    const std::string old(1000, 'o');
    WriteFile(Path("robot.dat"), old);
    QString caption, question;
    {
        // As a user's session has it, SIGXFSZ keeps its default action, which ends the program.
        const Testing::TLimit limit(RLIMIT_FSIZE, 100);
        // A limit of 100 bytes on file size stands in for a full disk: a program needs 739, so
        // writing fails partway with "File too large". The block ends the life of the limit before
        // the files are checked.
        Run(Main->Close1, Typing(QPath("robot.dat"))
                              .Then<TFrmMsg>(Answer(true, &caption, &question))
                              .Then<QMessageBox>(ReadAndOk(seen)));
    }
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Text.toStdString(),
              "Cannot write file \"" + Path("robot.dat") + "\". File too large\nThe file is as it was before the save.");
    EXPECT_EQ(ReadWholeFile(Path("robot.dat")), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Besides the old content, the list shows that the failed saves left no partial file beside
    // it. It is sorted because a directory is read in no fixed order.
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "robot.dat"}));
}

TEST_F(ProgramFileWindow, OpenOfWhatCannotBeOpenedOrReadShowsTheErrorBoxWithTheReason)
{
    DragOnto(MotionIconNumber(1), Page(RoutinePage).ActionCells[2]);
    const TProgramShown before = Shown(*Main);
    const TEditorSnapshot slot = Main->Editor().Snapshots[0];

    // A pipe nobody writes to, one with a whole program waiting in it, a link to a device
    // without end, and one to our own memory from address 0, which opens but is never mapped, so
    // that every read fails. (The dialog gives a name without an extension ".dat".)
    using Testing::TNamedPipe;
    const TNamedPipe lonely(Path("pipe.dat"));
    const TNamedPipe fed(Path("fed.dat"), TNamedPipe::TEnd::Writer, FreshFile());
    std::filesystem::create_symlink("/dev/zero", Path("zero.dat"));
    std::filesystem::create_symlink("/proc/self/mem", Path("memory.dat"));
    // The first three are refused for their kind, before any content is read, even where a whole
    // program waits in the pipe. The last one opens and fails at the read, hence its different
    // wording.
    const struct {
        std::string path, text;
    } cases[] = {
        {lonely.Path(), "Cannot open file \"" + lonely.Path() + "\". Not a regular file"},
        {fed.Path(), "Cannot open file \"" + fed.Path() + "\". Not a regular file"},
        {Path("zero.dat"), "Cannot open file \"" + Path("zero.dat") + "\". Not a regular file"},
        {Path("memory.dat"), "Cannot read file \"" + Path("memory.dat") + "\". Input/output error"},
    };
    for (const auto& c : cases) {
        TBoxSeen seen;
        Run(Main->Open1, Typing(QString::fromStdString(c.path)).Then<QMessageBox>(ReadAndOk(seen)));
        EXPECT_EQ(seen.Caption, QStringLiteral("Mendrova")) << c.path;
        EXPECT_EQ(seen.Icon, QMessageBox::Critical) << c.path;
        EXPECT_EQ(seen.Text.toStdString(), c.text);
        EXPECT_EQ(seen.Buttons, QMessageBox::Ok) << c.path;
    }
    EXPECT_FALSE(lonely.Freed()) << "the open waited for a writer";
    EXPECT_FALSE(fed.Freed()) << "the open waited on the pipe";
    ExpectSameProgram(Shown(*Main), before);
    EXPECT_EQ(std::memcmp(&Main->Editor().Snapshots[0], &slot, sizeof slot), 0);
}

TEST_F(ProgramFileWindow, SaveOverAFileARenameWouldChangeWritesIntoIt)
{
    namespace fs = std::filesystem;
    DragOnto(MotionIconNumber(0), Page(RoutinePage).ActionCells[5]);
    // The path must name an existing file: the script expects the overwrite question, and a save
    // that did not ask would fail it.
    const auto saveOver = [&](const std::string& path) {
        QString caption, question;
        Run(Main->Close1, Typing(QString::fromStdString(path)).Then<TFrmMsg>(Answer(true, &caption, &question)));
    };
    const auto names = [](const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::string old(1000, 'o');

    // A second name sees the saved program.
    WriteFile(Path("robot.dat"), old);
    // Both names stand for one file. Renaming a new file onto robot.dat would part them and leave
    // the old content under other.dat; writing into the file changes both.
    fs::create_hard_link(Path("robot.dat"), Path("other.dat"));
    saveOver(Path("robot.dat"));
    const std::string saved = ReadWholeFile(Path("robot.dat"));
    ASSERT_EQ(saved.size(), 739u);
    // The action cells start at 153 with 4 bytes each, so the cell with index 5 is at 153 + 20 =
    // 173.
    EXPECT_EQ(saved.substr(153 + 4 * 5, 4), std::string("\x10\0\0\0", 4));  // "Go" in column 6
    EXPECT_EQ(ReadWholeFile(Path("other.dat")), saved);
    EXPECT_EQ(names(Path("")), (std::vector<std::string>{"other.dat", "robot.dat"}));

    // A file another user may write by its access list (setfacl -m u:12345:rw-), while its group
    // only reads: the group bits of its mode are the list's mask.
    const std::string listed = Path("listed.dat");
    WriteFile(listed, old);
    fs::permissions(listed, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string list = Testing::AccessList(6, 12345, 6, 4, 6);
    ASSERT_EQ(::setxattr(listed.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0) << std::strerror(errno);
    // Read after the list is set, because setting it changes the group bits of the mode.
    const auto listedStatus = fs::status(listed).permissions();
    saveOver(listed);
    EXPECT_EQ(ReadWholeFile(listed), saved);
    EXPECT_EQ(fs::status(listed).permissions(), listedStatus);
    std::string kept(list.size() + 1, '\0');
    // The buffer has one byte to spare, so a list grown by one byte is read whole and differs. A
    // longer one makes getxattr return -1, which becomes length 0 and differs as well.
    kept.resize(std::size_t(std::max<ssize_t>(::getxattr(listed.c_str(), "system.posix_acl_access", kept.data(), kept.size()), 0)));
    EXPECT_EQ(kept, list) << "the access list changed";
    fs::remove(listed);

    // A folder that takes no new entry.
    const std::string locked = Path("locked");
    fs::create_directory(locked);
    WriteFile(locked + "/robot.dat", old);
    // Without write permission on the folder no file can be created or renamed in it, yet the
    // existing file can still be written.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Gives the folder its rights back on every way out, including the skip below, so that it can
    // be cleared away. It uses the error_code form because a destructor must not throw. Being
    // declared before rights, it is destroyed after it.
    struct TUnlock {
        std::string Folder;
        ~TUnlock()
        {
            std::error_code ignored;
            fs::permissions(Folder, fs::perms::owner_all, ignored);
        }
    } unlock{locked};
    // Root may write regardless of permission bits through this capability, and the locked folder
    // would then hold nothing back.
    const Testing::TWithoutRights rights({CAP_DAC_OVERRIDE});
    if (!rights.Problem().empty())
        GTEST_SKIP() << "permission bits cannot be made to bind this run: " << rights.Problem();
    saveOver(locked + "/robot.dat");
    EXPECT_EQ(ReadWholeFile(locked + "/robot.dat"), saved);
    EXPECT_EQ(names(locked), std::vector<std::string>{"robot.dat"});
}

TEST_F(ProgramFileWindow, OpenAndSaveLeaveTheUndoStack)
{
    WriteFile(Path("fresh.dat"), FreshFile());
    Run(Main->Open1, Typing(QPath("fresh.dat")));
    EXPECT_EQ(Main->Editor().UndoDepth, 0);
    EXPECT_FALSE(Main->Undo1->isEnabled());

    TPageWidgets& routine = Page(RoutinePage);
    DragOnto(MotionIconNumber(3), routine.ActionCells[7]);
    Run(Main->Close1, Typing(QPath("pause.dat")));
    EXPECT_EQ(Main->Editor().UndoDepth, 1);
    EXPECT_TRUE(Main->Undo1->isEnabled());

    Main->InitialMenu1->trigger();
    DragOnto(MotionIconNumber(0), routine.ActionCells[0]);
    // Taken between the last two drags, so it is the state that a single undo should bring back
    // after the open.
    const TProgramShown beforeLastEdit = Shown(*Main);
    DragOnto(MotionIconNumber(1), routine.ActionCells[1]);

    Run(Main->Open1, Typing(QPath("pause.dat")));
    EXPECT_EQ(routine.ActionCells[7]->Tag, 0x13);
    EXPECT_EQ(routine.ActionCells[0]->Tag, EmptyCell);
    // One step each for the first drag, the clearing and the two later drags makes 4; the save and
    // the open add none.
    EXPECT_EQ(Main->Editor().UndoDepth, 4);
    EXPECT_TRUE(Main->Undo1->isEnabled());

    Main->Undo1->trigger();
    // Undo goes back to the program before the last drag, not to the opened one: the icon that the
    // file put in action cell 7 is gone again.
    ExpectSameProgram(Shown(*Main), beforeLastEdit);
    EXPECT_EQ(Main->Editor().UndoDepth, 3);
}

TEST_F(ProgramFileWindow, TabBytesChooseThePageWithBasic)
{
    // Palette byte 1 asks for Advanced and still gives Basic. Page byte 7 lies beyond the last
    // page and gives page 2.
    const struct {
        std::uint8_t palette, page;
        int shownPage;
    } cases[] = {{1, 2, 2}, {0, 7, 2}, {1, 0, 0}};  // the page's assignment always brings "Basic"
    for (const auto& c : cases) {
        // The Routine is chosen first because the palette has a second tab only there; after a
        // round that ended on a subroutine page, the next click would find no tab at position 1.
        ClickTab(Main->FlatTab2, 0);
        ClickTab(Main->FlatTab1, 1);
        ASSERT_TRUE(Main->FlatPanel2->isVisible());
        WriteFile(Path("tabs.dat"), FreshFile({{737, c.palette}, {738, c.page}}));
        Run(Main->Open1, Typing(QPath("tabs.dat")));
        EXPECT_EQ(Main->FlatTab2->Model().TabIndex(), c.shownPage) << int(c.page);
        for (int p = 0; p < PageCount; ++p)
            EXPECT_EQ(Page(p).Box->isVisible(), p == c.shownPage) << int(c.page);
        EXPECT_EQ(Main->FlatTab1->Model().TabIndex(), 0) << int(c.page);
        EXPECT_TRUE(Main->FlatPanel1->isVisible()) << int(c.page);
        EXPECT_FALSE(Main->FlatPanel2->isVisible()) << int(c.page);
        // The palette offers both tabs on the Routine and a single one on a subroutine page,
        // whatever the palette byte says.
        EXPECT_EQ(Main->Editor().FlatTab1.VisibleCount(), c.shownPage == RoutinePage ? 2 : 1) << int(c.page);
        EXPECT_EQ(Main->Editor().FlatTab2.VisibleCount(), 3) << int(c.page);
    }
}

}  // namespace
}  // namespace Mendrova
