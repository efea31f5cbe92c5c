#pragma once
// The optical transmitter: bytes become light on two squares, the clock square and the data
// square, in phases of 40 ms. It talks to the screen, the tick counter, the message queue and the
// progress gauge through the small interfaces below, so that the whole signal can be recorded on a
// fake clock.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/compiler/CommandBlock.h"
#include "core/transfer/DumpFile.h"

namespace Mendrova {

// White is the high level and a 1 bit, black the low level and a 0 bit.
enum class TLevel : std::uint8_t { Black = 0, White = 1 };

// The two squares. A change must be on the screen when the call returns (an immediate repaint),
// because the vehicle reads it during the wait that follows.
class TSignalSquares {
public:
    virtual ~TSignalSquares() = default;
    virtual void SetClock(TLevel level) = 0;
    virtual void SetData(TLevel level) = 0;
};

// GetTickCount and Sleep: a 32-bit millisecond counter that wraps after 2^32 ms.
class TTickSource {
public:
    virtual ~TTickSource() = default;
    virtual std::uint32_t GetTickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// One pass of "let the application process its pending messages".
class TMessagePump {
public:
    virtual ~TMessagePump() = default;
    virtual void ProcessMessages() = 0;
};

// The transfer panel's gauge; it clamps its progress to 0..Max itself.
class TProgressGauge {
public:
    virtual ~TProgressGauge() = default;
    // Min := 0, Progress := Min, Max := max.
    virtual void ResetProgress(int max) = 0;
    virtual void AddProgress() = 0;
};

// Sent as one byte in front of its block; not covered by the checksum.
enum class TBlockId : std::uint8_t { Routine = 1, Subroutine1 = 2, Subroutine2 = 3 };

inline constexpr std::uint32_t PhaseMilliseconds = 40;

// Puts the sum of the block's bytes modulo 256 in front of a non-empty block.
void AddChecksum(TCommandBlock& block);

// The sleep after a framed block of `length` checksum-prefixed bytes; 0 means no pause at all.
constexpr std::uint32_t PauseAfterBlock(std::size_t length) { return length < 20 ? std::uint32_t(20 - length) * 4 : 0; }

// What the transfer command needs from the main window besides the squares and the gauge.
class TTransferWindow {
public:
    virtual ~TTransferWindow() = default;
    // The frames take the targets' bounds and pictures, the squares are hidden and take the
    // frames' bounds, the black panel comes to the front and is shown, the frames are hidden.
    virtual void ShowTransferPanel() = 0;
    virtual bool ConfirmTransfer() = 0;
    virtual TProgramBlocks CompileProgram() = 0;
    // Hides the frames and shows the squares, which the transmitter has just made black.
    virtual void ShowSquares() = 0;
    // Hides the squares and shows the frames.
    virtual void ShowFrames() = 0;
    virtual void HideTransferPanel() = 0;
    // Called after the panel is hidden when the dump file could not be written.
    virtual void ShowDumpFileError(const TDumpFileError& error) = 0;
};

class TTransmitter {
public:
    TTransmitter(TSignalSquares& squares, TTickSource& ticks, TMessagePump& pump, TProgressGauge& gauge);

    // Set by the cancel button and by the closing of the main window, cleared when a transfer
    // starts; it stays set after an aborted transfer. A member rather than a global so that each
    // transmitter, and each test, has its own.
    bool TransferAborted = false;

    void ClockWhite() { FSquares.SetClock(TLevel::White); }
    void ClockBlack() { FSquares.SetClock(TLevel::Black); }
    void DataWhite() { FSquares.SetData(TLevel::White); }
    void DataBlack() { FSquares.SetData(TLevel::Black); }

    // One phase; returns early once TransferAborted is set.
    void WaitPhase();
    void SendByte(std::uint8_t byte);
    // One gauge step per byte, the byte during which an abort happened included.
    void SendString(const TCommandBlock& bytes);
    void SendStartPattern();
    void SendStopPattern();
    void SendEndPattern();
    // Start pattern, the id byte, the (checksum-prefixed) block if not empty, stop pattern.
    void SendFramedBlock(TBlockId id, const TCommandBlock& block);
    // The flashing of a transfer: stop pattern, blocks 3, 2 and 1 framed, the first two each
    // followed by its pause, and the end pattern. The blocks carry their checksums.
    void SendProgram(const TProgramBlocks& blocks);

    // The menu command "Transfer (&T)", from the instructions to the hidden panel. A call made
    // while a transfer is running (from a message handled inside it) is ignored.
    void Transfer(TTransferWindow& window, const std::string& dumpFilePath);
    bool Transferring() const { return FTransferring; }

private:
    void ProcessMessages(int times);
    void RunTransfer(TTransferWindow& window, const std::string& dumpFilePath);

    TSignalSquares& FSquares;
    TTickSource& FTicks;
    TMessagePump& FPump;
    TProgressGauge& FGauge;
    bool FTransferring = false;
};

}  // namespace Mendrova
