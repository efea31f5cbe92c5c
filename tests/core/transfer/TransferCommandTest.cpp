/*
 * Runs the whole transfer command against a fake window and a simulated pair of squares, and
 * checks the order of its steps. One recorder is passed for all four of the transmitter's
 * collaborators, so square changes, messages, time and progress are recorded in one place, while
 * the fake window logs its own calls. A transfer asks for confirmation, compiles, blackens the
 * squares, writes the dump file and then flashes; the tests end, cancel or re-enter it at
 * different points. They do so through hooks that run inside Transfer, on its own call stack.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/transfer/Transmitter.h"
#include "tests/core/transfer/SignalRecorder.h"
#include "tests/core/transfer/TempFolder.h"

namespace Mendrova {
namespace {

using Testing::DecodeSignal;
using Testing::TDecodedBlock;
using Testing::TSignalRecorder;

// The main window's side of the command, as a log of the calls it receives.
struct TFakeWindow : TTransferWindow {
    bool Confirm = true;
    TProgramBlocks Program;
    std::string Log;
    std::optional<TDumpFileError> Error;
    // Runs inside ShowSquares, so a test can read the recorder at exactly that point of the
    // sequence.
    std::function<void()> OnShowSquares;

    void ShowTransferPanel() override { Note("Panel+"); }
    bool ConfirmTransfer() override
    {
        Note("Confirm");
        return Confirm;
    }
    TProgramBlocks CompileProgram() override
    {
        Note("Compile");
        return Program;
    }
    void ShowSquares() override
    {
        Note("Squares");
        if (OnShowSquares)
            OnShowSquares();
    }
    void ShowFrames() override { Note("Frames"); }
    void HideTransferPanel() override { Note("Panel-"); }
    void ShowDumpFileError(const TDumpFileError& error) override
    {
        Note("Error");
        Error = error;
    }
    // Words are parted by single spaces with none in front, so one string comparison checks which
    // calls came, their order and that no others did.
    void Note(const char* what) { Log += (Log.empty() ? "" : " ") + std::string(what); }
};

struct TransferCommand : testing::Test {
    TSignalRecorder World{{TLevel::White, TLevel::Black}};  // as the last transfer left them
    TTransmitter Transmitter{World, World, World, World};
    TFakeWindow Window;
    Testing::TTempFolder Folder;
    std::string Path = Folder.File("Cmd.txt");

    // At 1000 microseconds a message, a pass of seven takes 7 ms and six passes reach 42 ms, so a
    // phase needs 42 messages.
    TransferCommand() { World.PumpCost = 1000; }
};

TEST_F(TransferCommand, EndsQuietlyWhenRefusedOrWhenThereIsNothingToSend)
{
    Window.Confirm = false;
    Transmitter.Transfer(Window, Path);
    EXPECT_EQ(Window.Log, "Panel+ Confirm Panel-");
    EXPECT_EQ(World.GaugeMax, 0);

    Window.Log.clear();
    Window.Confirm = true;
    // The program is still empty here, so compiling yields 0 bytes: the gauge is set to 0 + 5 and
    // the transfer ends before it touches a square, handles a message or creates the file.
    Transmitter.Transfer(Window, Path);
    EXPECT_EQ(Window.Log, "Panel+ Confirm Compile Panel-");
    EXPECT_EQ(World.GaugeMax, 5);

    EXPECT_TRUE(World.Events.empty());
    EXPECT_EQ(World.Pumps, 0);
    EXPECT_FALSE(std::filesystem::exists(Path));
}

TEST_F(TransferCommand, WritesTheDumpFileThenFlashesTheBlocksWithTheirChecksums)
{
    struct Case {
        TProgramBlocks Program, Sent;  // as compiled, and as sent with the checksums
        int GaugeMax;  // L + 5 for L bytes compiled
        int Counted;   // bytes counted: L + 3 + the non-empty blocks
        int Phases;    // 4 for the stop, 32 + 24n for each framed block of n bytes, 2 for the end
        // A non-empty block ends with its own line end and one more stands between neighbouring
        // blocks: 1 + 2 in the first case, 3 + 2 in the second. The file lists Routine, Sub1,
        // Sub2, the reverse of the sending order.
        std::string Dump;
    };
    // The first case compiles to 4 bytes, so the gauge gets 9 and the count is 4 + 3 + 1 = 8. Its
    // checksum makes 5 bytes to send: 4 + 3 * 32 + 24 * 5 + 2 = 222 phases. The second sends 3 + 3
    // + 5 = 11 bytes: 4 + 96 + 264 + 2 = 366.
    const Case cases[] = {
        {{{0x11, 0x0A, 0x13, 0x05}, {}, {}}, {{0x33, 0x11, 0x0A, 0x13, 0x05}, {}, {}}, 9, 8, 222,
         "0x33,0x11,0x0A,0x13,0x05\r\n\r\n\r\n"},
        {{{0x11, 0x0A}, {0x12, 0x14}, {0x13, 0x20, 0x14, 0x05}},
         {{0x1B, 0x11, 0x0A}, {0x26, 0x12, 0x14}, {0x4C, 0x13, 0x20, 0x14, 0x05}}, 13, 14, 366,
         "0x1B,0x11,0x0A\r\n\r\n0x26,0x12,0x14\r\n\r\n0x4C,0x13,0x20,0x14,0x05\r\n"},
    };
    for (const Case& c : cases) {
        TSignalRecorder world({TLevel::White, TLevel::Black});
        TTransmitter transmitter(world, world, world, world);
        TFakeWindow window;
        window.Program = c.Program;
        transmitter.TransferAborted = true;  // left over from an aborted transfer

        // The squares turn black before they are shown; the file is there when the flashing begins,
        // after the 65536 passes of messages.
        std::size_t eventsAtShow = 0;
        window.OnShowSquares = [&] { eventsAtShow = world.Events.size(); };
        std::int64_t pumpsAtFlash = -1;
        bool fileAtFlash = false;
        world.OnSquare = [&] {
            // The first two events are the squares turning black, so the third is the first switch
            // of the stop pattern. The negative start value keeps the first reading.
            if (pumpsAtFlash < 0 && world.Events.size() == 3) {
                pumpsAtFlash = world.Pumps;
                fileAtFlash = std::filesystem::exists(Path);
            }
        };
        transmitter.Transfer(window, Path);

        EXPECT_EQ(window.Log, "Panel+ Confirm Compile Squares Frames Panel-");
        ASSERT_EQ(eventsAtShow, 2u);
        EXPECT_EQ(world.Script().substr(0, 6), "CB DB ");
        EXPECT_EQ(pumpsAtFlash, 65536);
        EXPECT_TRUE(fileAtFlash);
        EXPECT_EQ(world.GaugeMax, c.GaugeMax);
        EXPECT_EQ(world.Progress, c.Counted);
        EXPECT_FALSE(transmitter.TransferAborted);

        const TProgramBlocks& sent = c.Sent;
        const auto decoded = DecodeSignal(world.Levels());
        EXPECT_EQ(decoded.Error, "");
        EXPECT_TRUE(decoded.Ended);
        ASSERT_EQ(decoded.Blocks.size(), 3u);
        // The last field counts the bits of an unfinished byte, so 0 means that the block ended on
        // a whole byte.
        EXPECT_EQ(decoded.Blocks[0], (TDecodedBlock{3, sent.Sub2, 0}));
        EXPECT_EQ(decoded.Blocks[1], (TDecodedBlock{2, sent.Sub1, 0}));
        EXPECT_EQ(decoded.Blocks[2], (TDecodedBlock{1, sent.Routine, 0}));
        EXPECT_EQ(world.FullPhases(), c.Phases);
        EXPECT_EQ(Testing::ReadWholeFile(Path), c.Dump);
    }
}

TEST_F(TransferCommand, ADumpFileThatCannotBeCreatedEndsTheTransferBeforeAnythingFlashes)
{
    Window.Program = {{0x11, 0x0A}, {}, {}};
    // The parent folder does not exist, so creating the file fails with ENOENT.
    const std::string path = Folder.File("no such folder/Cmd.txt");
    Transmitter.Transfer(Window, path);

    EXPECT_EQ(Window.Log, "Panel+ Confirm Compile Squares Panel- Error");
    ASSERT_TRUE(Window.Error.has_value());
    EXPECT_EQ(Window.Error->Step, TDumpFileError::TStep::Create);
    EXPECT_EQ(Window.Error->Path, path);
    EXPECT_EQ(Window.Error->Reason, std::strerror(ENOENT));
    ASSERT_EQ(World.Events.size(), 2u);
    EXPECT_EQ(World.Script().rfind("CB DB ", 0), 0u);
    EXPECT_EQ(World.Progress, 0);
    // The failure path must also end the transferring state, or each later transfer would be
    // ignored.
    EXPECT_FALSE(Transmitter.Transferring());
}

TEST_F(TransferCommand, CancelBeforeTheFlashingStillWritesTheFileAndThenRunsWithoutWaits)
{
    Window.Program = {{0x11, 0x0A}, {}, {0x12, 0x0A}};
    World.OnPump = [&] {
        // Message 100 falls within the 65536 passes before the flashing. The flag must survive
        // from there on, so Transfer has to clear a leftover one earlier.
        if (World.Pumps == 100)
            Transmitter.TransferAborted = true;
    };
    Transmitter.Transfer(Window, Path);

    EXPECT_EQ(Window.Log, "Panel+ Confirm Compile Squares Frames Panel-");
    EXPECT_TRUE(std::filesystem::exists(Path));
    EXPECT_EQ(World.FullPhases(), 0);
    EXPECT_EQ(World.Script().find('~'), std::string::npos);
    // Sub2 goes first with 3 bytes including its checksum, which gives 17 * 4 = 68 ms; the empty
    // Sub1 adds 80, in total 148.
    EXPECT_EQ(World.SleptMilliseconds(), (20u - 3) * 4 + 80);  // the pauses still take place
    EXPECT_EQ(World.Progress, 0);
    EXPECT_TRUE(DecodeSignal(World.Levels()).Ended);
}

TEST_F(TransferCommand, ASecondTransferWhileOneIsFlashingIsIgnored)
{
    Window.Program = {{0x11, 0x0A}, {}, {}};
    TFakeWindow second;
    second.Program = {{0x12, 0x14}, {}, {}};
    bool triedDuringTheFlashing = false;
    World.OnPump = [&] {
        // 500 messages into the flashing, at 42 a phase, is the twelfth phase, well before the
        // end.
        if (!triedDuringTheFlashing && World.Pumps == 65536 + 500) {
            triedDuringTheFlashing = true;
            EXPECT_TRUE(Transmitter.Transferring());
            Transmitter.Transfer(second, Path);
        }
    };
    Transmitter.Transfer(Window, Path);

    // Without this check the empty log below would also pass if the hook had never fired.
    EXPECT_TRUE(triedDuringTheFlashing);
    EXPECT_EQ(second.Log, "");
    EXPECT_FALSE(Transmitter.Transferring());
    const auto decoded = DecodeSignal(World.Levels());
    EXPECT_EQ(decoded.Error, "");
    ASSERT_EQ(decoded.Blocks.size(), 3u);
    EXPECT_EQ(decoded.Blocks[2].Bytes, (TCommandBlock{0x1B, 0x11, 0x0A}));

    Transmitter.Transfer(second, Path);  // once the first has ended, the next one runs
    EXPECT_EQ(second.Log, "Panel+ Confirm Compile Squares Frames Panel-");
}

}  // namespace
}  // namespace Mendrova
