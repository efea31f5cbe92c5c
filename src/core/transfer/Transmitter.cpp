#include "core/transfer/Transmitter.h"

namespace Mendrova {

void AddChecksum(TCommandBlock& block)
{
    if (block.empty())
        return;
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : block)
        sum = std::uint8_t(sum + byte);
    block.insert(block.begin(), sum);
}

TTransmitter::TTransmitter(TSignalSquares& squares, TTickSource& ticks, TMessagePump& pump, TProgressGauge& gauge)
    : FSquares(squares), FTicks(ticks), FPump(pump), FGauge(gauge)
{
}

void TTransmitter::ProcessMessages(int times)
{
    for (int i = 0; i < times; ++i)
        FPump.ProcessMessages();
}

void TTransmitter::WaitPhase()
{
    // A busy wait that keeps the messages flowing, so that the cancel button and the closing of
    // the window are handled. The unsigned difference stays right when the counter wraps.
    const std::uint32_t start = FTicks.GetTickCount();
    while (std::uint32_t(FTicks.GetTickCount() - start) < PhaseMilliseconds) {
        if (TransferAborted)
            return;
        ProcessMessages(7);
    }
}

void TTransmitter::SendByte(std::uint8_t byte)
{
    // The data square changes only while the clock square is black.
    for (int bit = 7; bit >= 0; --bit) {
        if ((byte >> bit) & 1)
            DataWhite();
        else
            DataBlack();
        WaitPhase();
        ClockWhite();
        WaitPhase();
        ClockBlack();
        WaitPhase();
        if (TransferAborted)
            return;
    }
}

void TTransmitter::SendString(const TCommandBlock& bytes)
{
    for (const std::uint8_t byte : bytes) {
        if (TransferAborted)
            return;
        SendByte(byte);
        FGauge.AddProgress();
    }
}

// Data falling under a white clock marks a start, data rising under a white clock a stop.
void TTransmitter::SendStartPattern()
{
    ClockBlack();
    DataWhite();
    WaitPhase();
    ClockWhite();
    WaitPhase();
    DataBlack();
    WaitPhase();
    ClockBlack();
    WaitPhase();
}

void TTransmitter::SendStopPattern()
{
    ClockBlack();
    WaitPhase();
    DataBlack();
    WaitPhase();
    ClockWhite();
    WaitPhase();
    DataWhite();
    WaitPhase();
}

void TTransmitter::SendEndPattern()
{
    ClockWhite();
    WaitPhase();
    DataBlack();
    WaitPhase();
}

void TTransmitter::SendFramedBlock(TBlockId id, const TCommandBlock& block)
{
    SendStartPattern();
    SendString(TCommandBlock{std::uint8_t(id)});
    if (!block.empty())
        SendString(block);
    SendStopPattern();
}

void TTransmitter::SendProgram(const TProgramBlocks& blocks)
{
    // The pauses hold the idle state without handling messages.
    const auto pause = [this](const TCommandBlock& block) {
        if (const std::uint32_t milliseconds = PauseAfterBlock(block.size()))
            FTicks.Sleep(milliseconds);
    };
    SendStopPattern();
    SendFramedBlock(TBlockId::Subroutine2, blocks.Sub2);
    pause(blocks.Sub2);
    SendFramedBlock(TBlockId::Subroutine1, blocks.Sub1);
    pause(blocks.Sub1);
    SendFramedBlock(TBlockId::Routine, blocks.Routine);
    SendEndPattern();
}

void TTransmitter::Transfer(TTransferWindow& window, const std::string& dumpFilePath)
{
    // Messages are handled inside a transfer; a second one must not interleave its signal.
    if (FTransferring)
        return;
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    };
    FTransferring = true;
    const TGuard guard{FTransferring};
    RunTransfer(window, dumpFilePath);
}

void TTransmitter::RunTransfer(TTransferWindow& window, const std::string& dumpFilePath)
{
    TransferAborted = false;
    window.ShowTransferPanel();
    FGauge.ResetProgress(0);
    if (!window.ConfirmTransfer()) {
        window.HideTransferPanel();
        return;
    }
    TProgramBlocks blocks = window.CompileProgram();
    // Counted are L + 3 plus one per non-empty block; the gauge holds at its maximum.
    const std::size_t length = blocks.Routine.size() + blocks.Sub1.size() + blocks.Sub2.size();
    FGauge.ResetProgress(int(length + 5));
    if (length == 0) {
        window.HideTransferPanel();
        return;
    }
    AddChecksum(blocks.Routine);
    AddChecksum(blocks.Sub1);
    AddChecksum(blocks.Sub2);
    ClockBlack();
    DataBlack();
    window.ShowSquares();
    ProcessMessages(65536);
    if (const auto error = WriteCommandFile(dumpFilePath, blocks.Routine, blocks.Sub1, blocks.Sub2)) {
        window.HideTransferPanel();
        window.ShowDumpFileError(*error);
        return;
    }
    SendProgram(blocks);
    window.ShowFrames();
    window.HideTransferPanel();
}

}  // namespace Mendrova
