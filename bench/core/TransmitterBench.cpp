// The length of a phase on the real tick counter, with a message pump that finds nothing to do:
// the floor under every phase the window will see (40 ms plus the tick's granularity).

#include <benchmark/benchmark.h>

#include "core/transfer/Transmitter.h"
#include "windows/platform/Clock.h"

namespace {

using namespace Mendrova;

struct TIdle : TSignalSquares, TMessagePump, TProgressGauge {
    void SetClock(TLevel) override {}
    void SetData(TLevel) override {}
    void ProcessMessages() override { benchmark::ClobberMemory(); }
    void ResetProgress(int) override {}
    void AddProgress() override {}
};

void BM_WaitPhase(benchmark::State& state)
{
    TIdle idle;
    TSystemClock clock;
    TTransmitter transmitter(idle, clock, idle, idle);
    for (auto _ : state)
        transmitter.WaitPhase();
}
BENCHMARK(BM_WaitPhase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(25)->Repetitions(5)->ReportAggregatesOnly(true);

// A byte is 24 phases: shows that the phases do not drift when they follow one another.
void BM_SendByte(benchmark::State& state)
{
    TIdle idle;
    TSystemClock clock;
    TTransmitter transmitter(idle, clock, idle, idle);
    for (auto _ : state)
        transmitter.SendByte(0xA5);
}
BENCHMARK(BM_SendByte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
