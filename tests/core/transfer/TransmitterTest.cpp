#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/transfer/Transmitter.h"
#include "tests/core/transfer/SignalRecorder.h"

namespace Mendrova {
namespace {

using Testing::DecodeSignal;
using Testing::TDecodedBlock;
using Testing::TSignalRecorder;
using Testing::TSquareLevels;

constexpr TSquareLevels Idle{TLevel::White, TLevel::White};
constexpr TSquareLevels BothBlack{TLevel::Black, TLevel::Black};

// Puts one space between the copies and none at the ends, the spacing of
// TSignalRecorder::Script(); zero times gives an empty string.
std::string Repeat(const std::string& unit, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i ? " " : "") + unit;
    return text;
}

// Skips empty parts, which would otherwise leave a double space that no recorded script contains.
std::string Join(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const auto& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    return text;
}

// CB and DW have no "+" between them because they switch at the same moment: five switches, four
// phases.
const std::string StartScript = "CB DW + CW + DB + CB +";
// The recorder logs a call even if the colour stays the same, so CB and DB appear here although
// both squares are already black.
const std::string StopScript = "CB + DB + CW + DW +";
const std::string EndScript = "CW + DB +";
// A bit takes three phases: data is set while the clock is black, then the clock goes white and
// black again. Only the data switch differs between one and zero.
const std::string OneScript = "DW + CW + CB +";
const std::string ZeroScript = "DB + CW + CB +";
// 0x03 is 0000 0011 and the highest bit goes first: six zeros, then two ones. It is built from the
// strings above, so it must stay below them.
const std::string Byte03Script = Join({Repeat(ZeroScript, 6), Repeat(OneScript, 2)});

struct TTransmitterFixture : testing::Test {
    TSignalRecorder World;
    TTransmitter Transmitter{World, World, World, World};
};

using TransmitterSignal = TTransmitterFixture;

TEST_F(TransmitterSignal, PatternsAndBytesSwitchTheSquaresPhaseByPhase)
{
    struct Case {
        const char* Name;
        TSquareLevels From;
        std::function<void(TTransmitter&)> Send;
        std::string Script;
        std::string Phases;  // clock then data during each phase
        int Pumps;           // 140 a phase: 20 passes of 7 messages of 0.3 ms reach 42 ms
    };
    const Case cases[] = {
        {"start", Idle, [](TTransmitter& t) { t.SendStartPattern(); }, StartScript, "BW WW WB BB", 560},
        {"stop", BothBlack, [](TTransmitter& t) { t.SendStopPattern(); }, StopScript, "BB BB WB WW", 560},
        {"end", Idle, [](TTransmitter& t) { t.SendEndPattern(); }, EndScript, "WW WB", 280},
        {"00", BothBlack, [](TTransmitter& t) { t.SendByte(0x00); }, Repeat(ZeroScript, 8), Repeat("BB WB BB", 8), 3360},
        {"FF", BothBlack, [](TTransmitter& t) { t.SendByte(0xFF); }, Repeat(OneScript, 8), Repeat("BW WW BW", 8), 3360},
        {"03", BothBlack, [](TTransmitter& t) { t.SendByte(0x03); }, Byte03Script,
         Join({Repeat("BB WB BB", 6), Repeat("BW WW BW", 2)}), 3360},
    };
    for (const Case& c : cases) {
        TSignalRecorder world(c.From);
        TTransmitter transmitter(world, world, world, world);
        c.Send(transmitter);
        EXPECT_EQ(world.Script(), c.Script) << c.Name;
        EXPECT_EQ(world.Phases(), c.Phases) << c.Name;
        EXPECT_EQ(world.Progress, 0) << c.Name;
        EXPECT_EQ(world.Pumps, c.Pumps) << c.Name;
    }
}

TEST_F(TransmitterSignal, FramedBlockTakes32PlusTwentyFourPhasesPerByteAndCountsEachByte)
{
    // An empty block sends start, the id byte alone and stop.
    World.Start = World.Current = Idle;
    Transmitter.SendFramedBlock(TBlockId::Subroutine2, {});
    EXPECT_EQ(World.Script(), Join({StartScript, Byte03Script, StopScript}));
    // 4 phases of start, 8 bits of 3 phases for the id byte, 4 of stop.
    EXPECT_EQ(World.FullPhases(), 32);
    EXPECT_EQ(World.Progress, 1);

    for (const std::size_t n : {1u, 7u, 20u}) {
        TSignalRecorder world(Idle);
        TTransmitter transmitter(world, world, world, world);
        TCommandBlock block(n);
        // Gives bytes that differ from their neighbours, so a lost or swapped byte shows; the cast
        // keeps the low 8 bits, as in 37 * 7 + 5 = 264, stored as 8.
        for (std::size_t i = 0; i < n; ++i)
            block[i] = std::uint8_t(37 * i + 5);
        transmitter.SendFramedBlock(TBlockId::Routine, block);
        EXPECT_EQ(world.FullPhases(), int(32 + 24 * n)) << n;
        EXPECT_EQ(world.Progress, int(n + 1)) << n;
        EXPECT_EQ(world.Current, Idle) << n;
        const auto decoded = DecodeSignal(world.Levels());
        EXPECT_EQ(decoded.Error, "");
        ASSERT_EQ(decoded.Blocks.size(), 1u);
        // The bytes come back exactly as passed in: framing adds the id but no checksum.
        EXPECT_EQ(decoded.Blocks[0], (TDecodedBlock{1, block, 0})) << n;
    }
}

TEST_F(TransmitterSignal, ProgramOfSevenRoutineBytesTakes270PhasesAnd160MillisecondsOfPauses)
{
    // Both fields are set: Start is where Phases() and Levels() begin their replay, Current is the
    // live state.
    World.Start = World.Current = BothBlack;
    TProgramBlocks blocks{{0x11, 0x0A, 0x12, 0x14, 0x13, 0x05}, {}, {}};
    AddChecksum(blocks.Routine);
    ASSERT_EQ(blocks.Routine.size(), 7u);
    Transmitter.SendProgram(blocks);

    // Leading stop, empty blocks 3 and 2, the Routine with 32 + 24 * 7 = 200, and the end. A gap
    // counts as full from 39 ms, since the tick drops fractions: a phase begun at 0.9 ms reads
    // tick 0 and may end at 40.0.
    EXPECT_EQ(World.FullPhases(), 4 + 32 + 32 + 200 + 2);
    EXPECT_EQ(World.SleptMilliseconds(), 160u);
    // Each pause follows its block's stop pattern; the Routine has none, the end follows at once.
    const std::string empty3 = Join({StartScript, Byte03Script, StopScript});
    const std::string script = World.Script();
    EXPECT_EQ(script.rfind(Join({StopScript, empty3, "S80"}), 0), 0u) << script;
    EXPECT_NE(script.find(Join({"DW + S80", StartScript})), std::string::npos);
    // The extra 1 is the space between the two patterns. A pause after the Routine would put an S
    // entry there and break the match.
    EXPECT_EQ(script.substr(script.size() - (StopScript.size() + EndScript.size() + 1)), Join({StopScript, EndScript}));
    EXPECT_EQ(World.Current, (TSquareLevels{TLevel::White, TLevel::Black}));
    EXPECT_EQ(World.Progress, 3 + 7);  // the three id bytes and the Routine's bytes

    const auto decoded = DecodeSignal(World.Levels());
    EXPECT_EQ(decoded.Error, "");
    EXPECT_TRUE(decoded.Ended);
    // The stop pattern sent ahead of the first block closes no frame, so the decoder counts it
    // apart.
    EXPECT_EQ(decoded.IdleStops, 1);
    ASSERT_EQ(decoded.Blocks.size(), 3u);
    EXPECT_EQ(decoded.Blocks[0], (TDecodedBlock{3, {}, 0}));
    EXPECT_EQ(decoded.Blocks[1], (TDecodedBlock{2, {}, 0}));
    EXPECT_EQ(decoded.Blocks[2], (TDecodedBlock{1, blocks.Routine, 0}));
    // 270 phases of 40 ms and the pauses, give or take the fake clock's message passes.
    EXPECT_GE(World.Now, 270 * 39'000 + 160'000);
    // With 300 microseconds a pass, LongestPhase() is 40 + 2.1 + 1 = 43.1 ms, which puts the upper
    // bound at 11,797 ms.
    EXPECT_LE(World.Now, 270 * World.LongestPhase() + 160'000);
}

TEST(TransmitterPause, FollowsTheSubroutineBlocksByTheirLength)
{
    // 4 ms for each byte short of 20: (20 - 0) * 4 = 80, (20 - 17) * 4 = 12. From 20 bytes on the
    // result stays 0 and must not wrap below zero.
    EXPECT_EQ(PauseAfterBlock(0), 80u);
    EXPECT_EQ(PauseAfterBlock(17), 12u);
    EXPECT_EQ(PauseAfterBlock(19), 4u);
    EXPECT_EQ(PauseAfterBlock(20), 0u);
    EXPECT_EQ(PauseAfterBlock(49), 0u);

    // Through the sequence: 17 bytes sleep 12 ms, 20 bytes not at all (no zero-length sleep).
    TSignalRecorder world(BothBlack);
    TTransmitter transmitter(world, world, world, world);
    // The fields are Routine, Sub1, Sub2, but Sub2 goes out first: its 20 bytes give no pause,
    // then Sub1's 17 give 12 ms. SendProgram adds no checksums, so these are the lengths that
    // count.
    transmitter.SendProgram({{0x11, 0x0A}, TCommandBlock(17, 0x01), TCommandBlock(20, 0x02)});
    std::vector<std::uint32_t> sleeps;
    for (const auto& e : world.Events)
        if (e.Kind == TSignalRecorder::TEvent::TKind::Sleep)
            sleeps.push_back(e.Milliseconds);
    // The recorder would log even Sleep(0), so a zero-length call would add an entry and fail
    // here.
    EXPECT_EQ(sleeps, std::vector<std::uint32_t>{12});
    const std::string script = world.Script();
    EXPECT_NE(script.find(Join({StopScript, "S12", StartScript})), std::string::npos);
}

// The flag goes up in a message pass, as a click on cancel would, not at the switch itself. The
// wait for bit 3 has then begun and runs one round of 7 passes, 2.1 ms, which the script shows as
// "~".
TEST_F(TransmitterSignal, AbortDuringTheFifthBitFinishesItWithoutWaitsAndSendsNoFurtherByte)
{
    World.Start = World.Current = BothBlack;
    TProgramBlocks blocks{{0x11, 0x0A}, {}, {0x11, 0x22}};
    AddChecksum(blocks.Routine);
    // Sub2 now has 3 bytes, so its pause is (20 - 3) * 4 = 68 ms. The abort does not shorten it,
    // although only part of one byte is sent.
    AddChecksum(blocks.Sub2);
    ASSERT_EQ(blocks.Sub2.front(), 0x33);  // 0011 0011: bit 3 is 0
    // Data changes before bit 3 of the checksum: 2 of the stop pattern, 2 of the start
    // pattern, 8 of the id byte and 4 of the checksum's bits 7..4.
    int dataChanges = 0;
    std::size_t abortAt = 0;
    World.OnSquare = [&] {
        // The event is already stored when the hook runs, so size - 1 is the index of this very
        // switch.
        if (World.Events.back().Kind == TSignalRecorder::TEvent::TKind::Data && ++dataChanges == 17)
            abortAt = World.Events.size() - 1;
    };
    World.OnPump = [&] {
        if (abortAt)
            Transmitter.TransferAborted = true;
    };
    Transmitter.SendProgram(blocks);

    ASSERT_NE(abortAt, 0u);
    const std::string script = World.Script();
    // The id byte 3 and the checksum's bits 7..4, 0011, go out at full length.
    const std::string before = Join({StopScript, StartScript, Byte03Script, ZeroScript, ZeroScript, OneScript, OneScript});
    ASSERT_EQ(script.rfind(before, 0), 0u) << script;
    // The phase under way ends at the next test of the tick, everything after it runs at once; the
    // patterns still switch and the pauses still take place.
    EXPECT_EQ(script.substr(before.size()),
              " DB ~ CW CB"                // bit 3, finished; bits 2..0 not sent
              " CB DB CW DW S68"           // block 3's stop and its pause
              " CB DW CW DB CB CB DB CW DW S80"  // block 2: start, no byte, stop, pause
              " CB DW CW DB CB CB DB CW DW"      // block 1
              " CW DB");                   // end
    // Blocks 2 and 1 add nothing, as their id bytes are skipped too.
    EXPECT_EQ(World.Progress, 2);  // the id byte and the byte cut short
    // SendProgram leaves the flag set; clearing it is up to Transfer, at the start of the next
    // one.
    EXPECT_TRUE(Transmitter.TransferAborted);

    const auto decoded = DecodeSignal(World.Levels());
    EXPECT_EQ(decoded.Error, "");
    EXPECT_TRUE(decoded.Ended);
    ASSERT_EQ(decoded.Blocks.size(), 3u);
    // The 5 is the number of bits left without a full byte, 7 down to 3. The frames after it hold
    // no byte at all, so their id reads -1.
    EXPECT_EQ(decoded.Blocks[0], (TDecodedBlock{3, {}, 5}));
    EXPECT_EQ(decoded.Blocks[1], (TDecodedBlock{-1, {}, 0}));
    EXPECT_EQ(decoded.Blocks[2], (TDecodedBlock{-1, {}, 0}));
}

TEST_F(TransmitterSignal, WaitPhaseLasts40MillisecondsAcrossTheTickWrap)
{
    for (const std::uint32_t startTick : {0xFFFFFFFFu - 39, 0xFFFFFFFFu - 4, 0xFFFFFFFFu, 0u, 1234u}) {
        TSignalRecorder world;
        world.TickOffset = startTick;
        TTransmitter transmitter(world, world, world, world);
        transmitter.WaitPhase();
        // Started on a tick boundary: at least 40 ms, at most one more pass of messages.
        EXPECT_GE(world.Now, 40'000) << startTick;
        EXPECT_LT(world.Now, 40'000 + 7 * world.PumpCost) << startTick;
        EXPECT_EQ(world.Pumps, 140) << startTick;
    }
}

TEST(TransmitterWait, HandlesMessagesSevenAtATimeUntilTheTickHasMoved40)
{
    struct Case {
        std::int64_t PumpCost;  // microseconds a message
        std::int64_t Pumps, Now;
    };
    const Case cases[] = {
        {300, 140, 42'000},  // 20 passes of 2.1 ms: after 19 the tick has moved 39
        {2000, 21, 42'000},  // 3 passes of 14 ms
        {5800, 7, 40'600},   // one pass of 40.6 ms: the tick has moved exactly 40
    };
    for (const Case& c : cases) {
        TSignalRecorder world;
        world.PumpCost = c.PumpCost;
        TTransmitter transmitter(world, world, world, world);
        transmitter.WaitPhase();
        EXPECT_EQ(world.Pumps, c.Pumps) << c.PumpCost << " us a message";
        EXPECT_EQ(world.Now, c.Now) << c.PumpCost << " us a message";
    }
}

TEST_F(TransmitterSignal, WaitPhaseEndsOnceAbortedAfterTheCurrentPassOfMessages)
{
    World.OnPump = [&] {
        if (World.Pumps == 3)
            Transmitter.TransferAborted = true;
    };
    Transmitter.WaitPhase();
    // The flag came up in pass 3, but the round is finished before it is looked at.
    EXPECT_EQ(World.Pumps, 7);

    Transmitter.WaitPhase();  // already aborted: returns at its first test
    EXPECT_EQ(World.Pumps, 7);
}

TEST(Checksum, IsTheByteSumInFrontOfANonEmptyBlock)
{
    struct Case {
        TCommandBlock Block, Expected;
    };
    // The sum keeps its low 8 bits: 0xFF + 0x02 = 0x101 gives 0x01, and four times 0x80 = 0x200
    // gives 0x00, which is still put in front.
    const Case cases[] = {
        {{0x01, 0x0A}, {0x0B, 0x01, 0x0A}},
        {{0xFF, 0x02}, {0x01, 0xFF, 0x02}},
        {{0x80, 0x80, 0x80, 0x80}, {0x00, 0x80, 0x80, 0x80, 0x80}},
        {{}, {}},
    };
    // Taken by value because AddChecksum changes the block in place.
    for (Case c : cases) {
        AddChecksum(c.Block);
        EXPECT_EQ(c.Block, c.Expected);
    }
}

TEST(SignalDecoder, ReadsBackWhatTheTransmitterSends)
{
    // A fixed seed makes each run send the same blocks, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TProgramBlocks blocks;
        for (TCommandBlock* block : {&blocks.Routine, &blocks.Sub1, &blocks.Sub2}) {
            // Even lengths from 0 to 16; the checksum makes a non-empty block odd, 17 at most.
            block->resize(2 * (random() % 9));
            for (auto& byte : *block)
                byte = std::uint8_t(random());
            AddChecksum(*block);
        }
        TSignalRecorder world(BothBlack);
        // A round costs 28 ms, so a phase ends after two rounds, 14 passes instead of about 140.
        // It lasts 56 ms, which the decoder cannot see.
        world.PumpCost = 4000;  // a coarse fake clock: fewer passes, same signal
        TTransmitter transmitter(world, world, world, world);
        transmitter.SendProgram(blocks);
        const auto decoded = DecodeSignal(world.Levels());
        EXPECT_EQ(decoded.Error, "") << round;
        EXPECT_TRUE(decoded.Ended) << round;
        ASSERT_EQ(decoded.Blocks.size(), 3u) << round;
        EXPECT_EQ(decoded.Blocks[0], (TDecodedBlock{3, blocks.Sub2, 0})) << round;
        EXPECT_EQ(decoded.Blocks[1], (TDecodedBlock{2, blocks.Sub1, 0})) << round;
        EXPECT_EQ(decoded.Blocks[2], (TDecodedBlock{1, blocks.Routine, 0})) << round;
    }
}

TEST(SignalDecoder, RejectsWhatFitsNoPattern)
{
    const TSquareLevels WB{TLevel::White, TLevel::Black}, BW{TLevel::Black, TLevel::White};
    // The transmitter switches one square per call, so two changes in one step cannot come from
    // it.
    EXPECT_NE(DecodeSignal({BothBlack, Idle}).Error, "");                 // both squares at once
    EXPECT_NE(DecodeSignal({Idle, BW, Idle, WB, BothBlack, WB}).Error, "");  // ends inside a frame
    // Within a frame data may change while the clock is black; rising under a white clock is the
    // stop, and falling there fits nothing.
    EXPECT_NE(DecodeSignal({Idle, BW, Idle, WB, BothBlack, BW, Idle, WB}).Error, "");  // data falls in a frame
    // Data falling under a white clock opens a start or the end pattern, but here it rises again
    // before the clock moves.
    EXPECT_NE(DecodeSignal({Idle, WB, Idle}).Error, "");                  // a start that is not followed up
    // An empty frame: start, stop.
    const auto empty = DecodeSignal({Idle, BW, Idle, WB, BothBlack, WB, Idle});
    EXPECT_EQ(empty.Error, "");
    ASSERT_EQ(empty.Blocks.size(), 1u);
    EXPECT_EQ(empty.Blocks[0], (TDecodedBlock{-1, {}, 0}));
}

}  // namespace
}  // namespace Mendrova
