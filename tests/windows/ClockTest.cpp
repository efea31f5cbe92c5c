/*
 * Checks the real clock, message pump and dump file path against the steady clock, Qt's event
 * queue and the HOME variable. The pump test needs a QCoreApplication to exist already.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/core/transfer/TempFolder.h"
#include "windows/platform/Clock.h"
#include "windows/platform/DumpPath.h"

namespace Mendrova {
namespace {

TEST(SystemClock, TicksAreTheSteadyClocksMillisecondsCutTo32Bits)
{
    using namespace std::chrono;
    const auto steadyTick = [] { return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()); };
    TSystemClock clock;
    const std::uint64_t before = steadyTick();
    const std::uint32_t tick = clock.GetTickCount();
    const std::uint64_t after = steadyTick();
    // Unsigned subtraction stays right across the 32-bit wrap: from 0xFFFFFFFF to 0 is 1. A tick
    // earlier than the first reading would give a huge difference and fail.
    EXPECT_LE(std::uint32_t(tick - std::uint32_t(before)), after - before);
}

TEST(SystemClock, SleepLastsAtLeastItsLengthInTicks)
{
    TSystemClock clock;
    for (const std::uint32_t length : {1u, 8u, 80u}) {
        const std::uint32_t before = clock.GetTickCount();
        clock.Sleep(length);
        EXPECT_GE(std::uint32_t(clock.GetTickCount() - before), length) << length;
    }
}

TEST(ApplicationPump, HandlesWhatIsPendingAndReturns)
{
    int handled = 0;
    // A queued call only posts an event, so the count stays 0 until the pump runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++handled; }, Qt::QueuedConnection);
    TApplicationPump pump;
    pump.ProcessMessages();
    EXPECT_EQ(handled, 1);
    pump.ProcessMessages();
    EXPECT_EQ(handled, 1);
}

TEST(DumpFilePath, IsCmdTxtInTheHomeFolder)
{
    struct Case {
        const char* Home;
        const char* Path;
    };
    const Case cases[] = {
        {"/srv/mendrova/home", "/srv/mendrova/home/Cmd.txt"},
        {"/srv/mendrova/home/", "/srv/mendrova/home/Cmd.txt"},
        {"/", "/Cmd.txt"},
        {"/home/Zo\xC3\xAB", "/home/Zo\xC3\xAB/Cmd.txt"},  // the bytes of the folder's name kept
    };
    for (const Case& c : cases) {
        // Sets HOME for this pass only and restores it at the end, so DumpFilePath must read it
        // anew at each call.
        const Testing::THome home(c.Home);
        EXPECT_EQ(DumpFilePath(), c.Path) << "HOME=" << c.Home;
    }
}

}  // namespace
}  // namespace Mendrova
