// "Transfer (&T)" in the real main window: a program built with the mouse goes out as light on
// the two squares, read back from their paints alone, with the dump file beside it; refusal,
// nothing to send, cancel, closing the window, a second command and a dump file that cannot be
// written.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/compiler/Compiler.h"
#include "tests/core/files/NamedPipe.h"
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/transfer/StepClock.h"
#include "tests/core/transfer/TempFolder.h"
#include "tests/windows/ModalDriver.h"
#include "tests/windows/SquarePaints.h"
#include "tests/windows/WindowTest.h"
#include "windows/WarnFrm.h"
#include "windows/platform/Components.h"
#include "windows/platform/DumpPath.h"

namespace Mendrova {
namespace {

using Testing::DecodeSignal;
using Testing::TDecodedBlock;
using Testing::TDecodedSignal;
using Testing::THome;

// Every message box shown: its text, and what OnShow checks at that moment; each is closed with
// its OK button so that no test waits on one. A box that follows other work (the error after the
// instruction dialog and the message passes) cannot be met by a timer set beforehand.
class TMessageBoxWatch : public QObject {
public:
    TMessageBoxWatch() { qApp->installEventFilter(this); }
    ~TMessageBoxWatch() override { qApp->removeEventFilter(this); }
    QStringList Texts;
    std::function<void(QMessageBox&)> OnShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        Texts << box->text();
        if (OnShow)
            OnShow(*box);
        QTimer::singleShot(0, box, [box] {
            if (QTest::qWaitForWindowExposed(box))
                ClickOn(box->button(QMessageBox::Ok));
            if (box->isVisible())
                box->reject();
        });
        return false;
    }
};

// Paints of the window's widgets that the transfer panel covers, counted once armed.
class TPaintsBeneath : public QObject {
public:
    explicit TPaintsBeneath(QWidget* panel) : FPanel(panel) { qApp->installEventFilter(this); }
    ~TPaintsBeneath() override { qApp->removeEventFilter(this); }
    bool Armed = false;
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (Armed && event->type() == QEvent::Paint && widget && widget != FPanel && !FPanel->isAncestorOf(widget)
            && widget->window() == FPanel->window())
            ++Count;
        return false;
    }

private:
    QWidget* FPanel;
};

class Transfer : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Main->SetTickSource(&Clock);
        Paints = std::make_unique<Testing::TSquarePaints>(Main->Shape4, Main->Shape5);
    }

    void TearDown() override
    {
        Paints.reset();
        TMainWindowTest::TearDown();
    }

    // Routine: the calibration, then repeated from a Left turn with time setting 4 to a Right
    // turn until both sensors see black, then a call of Subroutine 1; Subroutine 1: Go for 1.0 s.
    void BuildProgram()
    {
        DragInto(MotionIconNumber(0), TRow::Action, 0);
        DragInto(CalibrationIconNumber, TRow::Condition, 0);
        DragInto(MotionIconNumber(1), TRow::Action, 1);
        DragInto(TimeIconNumber(3), TRow::Condition, 1);
        DragInto(MotionIconNumber(2), TRow::Action, 2);
        DragInto(SensorIconNumber(int(TSensorCondition::BothBlack)), TRow::Condition, 2);
        ClickTab(Main->FlatTab1, 1);  // Advanced
        DragInto(RepeatStartIconNumber, TRow::Top, 1);
        DragInto(RepeatEndIconNumber, TRow::Top, 2);
        DragInto(Sub1IconNumber, TRow::Action, 3);
        ClickTab(Main->FlatTab1, 0);  // the subroutine tabs are hidden while Advanced is chosen
        ClickTab(Main->FlatTab2, 1);
        DragInto(MotionIconNumber(0), TRow::Action, 0);
        ClickTab(Main->FlatTab2, 0);

        const TProgramBlocks blocks = CompileProgram(Main->Editor());
        // The calibration blocks its action cell; the end marker adds a step after its column.
        ASSERT_EQ(blocks.Routine, (TCommandBlock{0x20, 8, 0x93, 40, 0x22, 2, 0x25, 5, 0x06, 0}))
            << "the drags did not build the program";
        ASSERT_EQ(blocks.Sub1, (TCommandBlock{0x11, 10}));
        ASSERT_TRUE(blocks.Sub2.empty());
    }

    // The instruction dialog's OK, clicked as a user would.
    static void ConfirmWithOk()
    {
        WhenModalShown<TFrmWarn>([](TFrmWarn& dialog) { ClickOn(dialog.FlatButton1); });
    }

    TDecodedSignal Decoded() const { return DecodeSignal(Paints->Levels()); }

    // The editor's blocks as the transfer sends them, with their checksums.
    TProgramBlocks SentBlocks() const
    {
        TProgramBlocks blocks = CompileProgram(Main->Editor());
        for (TCommandBlock* block : {&blocks.Routine, &blocks.Sub1, &blocks.Sub2})
            AddChecksum(*block);
        return blocks;
    }

    // One whole transfer of the editor's program, read back from the paints.
    void ExpectOneWholeTransfer() const
    {
        const TProgramBlocks sent = SentBlocks();
        const TDecodedSignal signal = Decoded();
        EXPECT_EQ(signal.Error, "");
        EXPECT_EQ(signal.IdleStops, 1);  // the opening stop pattern, before any frame
        EXPECT_EQ(signal.Blocks, (std::vector<TDecodedBlock>{{3, sent.Sub2, 0}, {2, sent.Sub1, 0}, {1, sent.Routine, 0}}));
        EXPECT_TRUE(signal.Ended);
        EXPECT_EQ(Paints->Levels().back(), (Testing::TSquareLevels{TLevel::White, TLevel::Black}));
    }

    // Runs once the sensors have seen `changes` changes, from the message queue rather than
    // from inside the paint.
    void AtChange(int changes, std::function<void()> action)
    {
        Paints->OnPaint = [this, changes, action] {
            if (Paints->Changes() < changes)
                return;
            QTimer::singleShot(0, action);
            Paints->OnPaint = nullptr;  // destroys this closure: nothing of it is used after
        };
    }

    Testing::TTempFolder Folder;
    THome Home{Folder.File("")};
    std::string DumpPath = Folder.File("Cmd.txt");
    Testing::TStepClock Clock{0xFFFFFF00u};  // close to the wrap
    std::unique_ptr<Testing::TSquarePaints> Paints;
    TMessageBoxWatch Boxes;
};

TEST_F(Transfer, AProgramBuiltWithTheMouseGoesOutOnTheSquaresAndIntoTheDumpFile)
{
    BuildProgram();
    ASSERT_EQ(DumpFilePath(), DumpPath);
    const TProgramBlocks sent = SentBlocks();
    // Each non-empty block after its checksum, the sum of its bytes modulo 256.
    ASSERT_EQ(sent.Routine, (TCommandBlock{0x37, 0x20, 8, 0x93, 40, 0x22, 2, 0x25, 5, 0x06, 0}));
    ASSERT_EQ(sent.Sub1, (TCommandBlock{0x1B, 0x11, 10}));
    ASSERT_TRUE(sent.Sub2.empty());
    const int depth = Main->Editor().UndoDepth;

    // Every change is on the screen before the wait that follows it reads the tick, and draws
    // nothing of the editor under the panel, which would only hold it up.
    int unpaintedAtTick = 0;
    Clock.OnTick = [&] { unpaintedAtTick += Paints->Painted() != Paints->Set(); };
    TPaintsBeneath beneath(Main->FlatPanel4);
    Paints->OnPaint = [&] { beneath.Armed = true; };
    bool coveredWhileAsking = false;
    WhenModalShown<TFrmWarn>([&](TFrmWarn& dialog) {
        coveredWhileAsking = Main->FlatPanel4->isVisible() && Main->Shape4->isHidden() && Main->Shape5->isHidden();
        ClickOn(dialog.FlatButton1);
    });
    Main->DataSend1->trigger();

    EXPECT_TRUE(coveredWhileAsking);
    ExpectOneWholeTransfer();
    EXPECT_EQ(unpaintedAtTick, 0);
    beneath.Armed = false;
    EXPECT_EQ(beneath.Count, 0);

    EXPECT_EQ(Testing::ReadWholeFile(DumpPath), "0x37,0x20,0x08,0x93,0x28,0x22,0x02,0x25,0x05,0x06\r\n"
                                                 "0x00\r\n"
                                                 "\r\n"
                                                 "0x1B,0x11,0x0A\r\n"
                                                 "\r\n");

    // Counted: each block's id and bytes, checksums included (3 + 11 + 3); the gauge holds at the
    // 12 bytes of the steps and 5.
    EXPECT_EQ(Main->FlatGauge1->Max(), 17);
    EXPECT_EQ(Main->FlatGauge1->Progress(), 17);

    EXPECT_FALSE(Main->FlatPanel4->isVisible());
    EXPECT_TRUE(Main->Shape4->isHidden());
    EXPECT_TRUE(Main->Shape5->isHidden());
    EXPECT_FALSE(Main->Transmitter().Transferring());
    EXPECT_EQ(Main->Editor().UndoDepth, depth);
    EXPECT_TRUE(Boxes.Texts.isEmpty());
}

TEST_F(Transfer, RefusedOrWithNothingToSendItOnlyShowsTheOverlay)
{
    struct TCase {
        const char* Name;
        bool Program;
        bool Ok;
        int GaugeMax;
    };
    for (const TCase& c : {TCase{"closed without OK", true, false, 0}, TCase{"empty program", false, true, 5}}) {
        SCOPED_TRACE(c.Name);
        if (c.Program)
            BuildProgram();
        bool covered = false;
        WhenModalShown<TFrmWarn>([&](TFrmWarn& dialog) {
            covered = Main->FlatPanel4->isVisible();
            if (c.Ok)
                ClickOn(dialog.FlatButton1);
            else
                dialog.close();  // its close box
        });
        Main->DataSend1->trigger();

        EXPECT_TRUE(covered);
        EXPECT_FALSE(Main->FlatPanel4->isVisible());
        EXPECT_TRUE(Paints->Paints.empty());
        EXPECT_FALSE(std::filesystem::exists(DumpPath));
        EXPECT_TRUE(Boxes.Texts.isEmpty());
        EXPECT_EQ(Main->FlatGauge1->Max(), c.GaugeMax);
        Main->InitialMenu1->trigger();  // Reset: the next case starts from an empty program
    }
}

TEST_F(Transfer, AnEarlierDumpFileStaysWhenNothingIsSent)
{
    std::ofstream(DumpPath) << "earlier";
    ConfirmWithOk();
    Main->DataSend1->trigger();
    EXPECT_EQ(Testing::ReadWholeFile(DumpPath), "earlier");
}

// On the real clock: the flashing of this program takes about 7 s, so a return within well
// under that shows that the waits were skipped; the bound is generous because the machine is
// shared, and it checks behaviour, not speed.
TEST_F(Transfer, CancelOrCloseDuringTheFirstBlockEndsTheFlashingAtOnce)
{
    struct TCase {
        const char* Name;
        bool Close;
    };
    for (const TCase& c : {TCase{"cancel button", false}, TCase{"closing the window", true}}) {
        SCOPED_TRACE(c.Name);
        Paints->Paints.clear();
        Main->SetTickSource(nullptr);
        DragInto(MotionIconNumber(0), TRow::Action, 0);

        QElapsedTimer sinceClick;
        const QWidget* focusAfterClick = nullptr;
        // Idle after change 2 (the opening stop), inside the first frame's id byte from change 6 on.
        AtChange(8, [&] {
            sinceClick.start();
            if (c.Close)
                Main->close();
            else
                ClickOn(Main->FlatSpeedButton2);
            focusAfterClick = Main->focusWidget();
        });
        ConfirmWithOk();
        Main->DataSend1->trigger();

        ASSERT_TRUE(sinceClick.isValid()) << "the flashing ended before the click";
        EXPECT_LT(sinceClick.elapsed(), 1500);
        EXPECT_TRUE(Main->Transmitter().TransferAborted);
        EXPECT_FALSE(Main->Transmitter().Transferring());
        EXPECT_TRUE(Main->FlatPanel4->isHidden());
        EXPECT_TRUE(Main->Shape4->isHidden());
        // A speed button takes no keyboard focus: only the mouse works it.
        EXPECT_NE(focusAfterClick, Main->FlatSpeedButton2);
        if (c.Close) {
            EXPECT_FALSE(Main->isVisible());
        } else {
            // The rest ran without waits but still painted every switch: no byte after the
            // cut one, and every frame closed.
            const TDecodedSignal signal = Decoded();
            EXPECT_EQ(signal.Error, "");
            ASSERT_EQ(signal.Blocks.size(), 3u);
            EXPECT_EQ(signal.Blocks[0].Id, -1);
            EXPECT_GT(signal.Blocks[0].LeftoverBits, 0u);
            EXPECT_EQ(signal.Blocks[1], TDecodedBlock{});
            EXPECT_EQ(signal.Blocks[2], TDecodedBlock{});
            EXPECT_TRUE(signal.Ended);
        }
        EXPECT_TRUE(Boxes.Texts.isEmpty());
    }
    // The window closed under a transfer can be shown again and sends a whole program.
    QApplication::processEvents();
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    Main->SetTickSource(&Clock);
    Paints->Paints.clear();
    ConfirmWithOk();
    Main->DataSend1->trigger();
    EXPECT_FALSE(Main->Transmitter().TransferAborted);
    ExpectOneWholeTransfer();
}

TEST_F(Transfer, ASecondTransferWhileOneFlashesIsIgnored)
{
    BuildProgram();
    int dialogs = 0;
    AtChange(8, [&] {
        // Should the second command ask again, its dialog is closed and the test fails.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the second command asked for confirmation";
                dialog->close();
            }
        });
        Main->DataSend1->trigger();
    });
    WhenModalShown<TFrmWarn>([&](TFrmWarn& dialog) {
        ++dialogs;
        ClickOn(dialog.FlatButton1);
    });
    Main->DataSend1->trigger();

    EXPECT_EQ(dialogs, 1);
    ExpectOneWholeTransfer();
}

TEST_F(Transfer, ADumpFileThatCannotBeWrittenEndsItBeforeAnythingFlashes)
{
    BuildProgram();
    // HOME names a plain file, so no file can be created under it, whoever runs the test.
    const std::string plain = Folder.File("plain");
    std::ofstream(plain) << "x";
    const struct {
        const char* Name;
        std::string Home;
        const char* Text;  // with the dump file's path for "%1"
        rlim_t Limit = RLIM_INFINITY;
    } cases[] = {
        {"no folder", plain, "Cannot create file \"%1\". Not a directory"},
        {"a pipe nobody reads", Folder.File("pipe"), "Cannot create file \"%1\". No such device or address"},
        {"a file-size limit", Folder.File(""), "Cannot write file \"%1\". File too large", 20},
    };
    std::filesystem::create_directory(Folder.File("pipe"));
    const Testing::TNamedPipe pipe(Folder.File("pipe/Cmd.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Paints->Paints.clear();
        Boxes.Texts.clear();
        const THome home(c.Home);
        const std::string path = DumpFilePath();
        bool coveredAtError = true;
        Boxes.OnShow = [&](QMessageBox&) { coveredAtError = Main->FlatPanel4->isVisible(); };
        ConfirmWithOk();
        {
            // As a user's session has it, SIGXFSZ keeps its default action, which ends the program.
            const Testing::TLimit limit(RLIMIT_FSIZE, c.Limit);
            Main->DataSend1->trigger();
        }

        EXPECT_EQ(Boxes.Texts, QStringList{QString::fromLatin1(c.Text).arg(QString::fromStdString(path))});
        EXPECT_FALSE(coveredAtError);  // the panel goes before the box comes
        // The squares were shown black on the black panel, and nothing else reached them.
        EXPECT_FALSE(Paints->AnyWhite());
        EXPECT_FALSE(Main->FlatPanel4->isVisible());
    }
    EXPECT_FALSE(std::filesystem::exists(plain + "/Cmd.txt"));
    EXPECT_FALSE(pipe.Freed()) << "the transfer waited for a reader of the pipe";
    // The window goes on: the next transfer sends the program.
    Paints->Paints.clear();
    ConfirmWithOk();
    Main->DataSend1->trigger();
    ExpectOneWholeTransfer();
}

TEST_F(Transfer, TheSquaresFlashWhereTheScrollBarPutTheTargets)
{
    DragInto(MotionIconNumber(0), TRow::Action, 0);
    TFlatScrollbar* bar = Main->FlatScrollbar2;
    for (int i = 0; i < 30; ++i)  // the right arrow button, one step a click
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    ASSERT_EQ(bar->value(), 30);
    const QRect upper(48, 120 - 30, 110, 109), lower(48, 220 + 30, 110, 109);
    ASSERT_EQ(Main->Editor().Targets[0], Bounds(48, 90, 110, 109));
    ASSERT_EQ(Main->Editor().Targets[1], Bounds(48, 250, 110, 109));

    int checked = 0;
    Paints->OnPaint = [&] {
        ++checked;
        if (Main->Shape4->geometry() != upper || Main->Shape5->geometry() != lower)
            ADD_FAILURE() << "a square is off its target";
    };
    ConfirmWithOk();
    Main->DataSend1->trigger();
    EXPECT_GT(checked, 100);
    // Both squares lie in the panel that stands where the transfer area is.
    EXPECT_EQ(Main->FlatPanel5->geometry(), Main->FlatPanel3->geometry());
}

}  // namespace
}  // namespace Mendrova
