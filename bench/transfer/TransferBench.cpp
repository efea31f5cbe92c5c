// A real transfer of a 7-byte Routine on the real clock, through the main window's command with
// the instructions confirmed at once: the time of every paint of the squares, turned into phase
// lengths, against the 270 phases and 160 ms of pauses the signal needs.
// Usage: transfer_bench [RUNS]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "core/editor/Editor.h"
#include "tests/core/transfer/TempFolder.h"
#include "tests/windows/SquarePaints.h"
#include "windows/MainFrm.h"
#include "windows/WarnFrm.h"

namespace {

using namespace Mendrova;
using Clock = std::chrono::steady_clock;

// The system's tick, seen from outside: when the flashing first reads it, when it last did, how
// often, and when each pause slept.
class TWatchedClock : public TTickSource {
public:
    std::uint32_t GetTickCount() override
    {
        const std::uint32_t tick = FSystem.GetTickCount();
        LastRead = Clock::now();
        if (Reads++ == 0)
            FirstRead = LastRead;
        return tick;
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        const auto start = Clock::now();
        FSystem.Sleep(milliseconds);
        Pauses.push_back({start, Clock::now()});
    }

    struct TPause {
        Clock::time_point Start, End;
    };
    Clock::time_point FirstRead, LastRead;
    long long Reads = 0;
    std::vector<TPause> Pauses;

private:
    TSystemClock FSystem;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Go for 1.0 s, Left turn for 1.0 s, a touch-sensor step: 6 bytes, 7 with the checksum.
void BuildRoutine(TFrmMain& main)
{
    TEditor& editor = main.Editor();
    for (const auto& [column, icon] : {std::pair{0, MotionIconNumber(0)}, std::pair{1, MotionIconNumber(1)},
                                       std::pair{2, TouchIconNumber}}) {
        TEditor::Assign(editor.GridPages[RoutinePage].ActionCells[column], PaletteIcon(icon).Tag, PaletteIconPicture(icon));
        editor.ApplyActionDrop(RoutinePage, column);
    }
    main.ShowEditor();
}

struct TRun {
    std::vector<double> Phases;  // ms, in order
    double Pauses = 0;           // ms
    double Total = 0;            // ms, first paint of the flashing to the end of its last phase
    double ReadsPerPhase = 0;
    bool Decoded = false;
};

TRun RunTransfer(TFrmMain& main)
{
    TWatchedClock ticks;
    main.SetTickSource(&ticks);
    Testing::TSquarePaints paints(main.Shape4, main.Shape5);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget()))
            dialog->FlatButton1->click();
    });
    main.DataSend1Click();
    main.SetTickSource(nullptr);

    TRun run;
    const auto decoded = Testing::DecodeSignal(paints.Levels());
    run.Decoded = decoded.Error.empty() && decoded.Ended && decoded.Blocks.size() == 3
                  && decoded.Blocks[2].Bytes.size() == 7;

    // Phase starts: the paint just before the first tick read (the stop pattern's first change)
    // and every later paint that follows the one before it by more than a few milliseconds; the
    // changes of one phase are painted one right after the other.
    std::vector<Clock::time_point> starts;
    Clock::time_point previous{};
    for (const auto& paint : paints.Paints) {
        if (paint.At > ticks.FirstRead && (starts.empty() || paint.At - previous > std::chrono::milliseconds(5)))
            starts.push_back(paint.At);
        else if (paint.At <= ticks.FirstRead)
            starts.assign(1, paint.At);
        previous = paint.At;
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Clock::time_point end = i + 1 < starts.size() ? starts[i + 1] : ticks.LastRead;
        for (const auto& pause : ticks.Pauses)
            if (pause.Start > starts[i] && pause.Start < end)
                end = pause.Start;
        run.Phases.push_back(Ms(end - starts[i]));
        if (std::getenv("PHASE_DUMP"))  // index, length, and where in its millisecond the phase began
            std::fprintf(stderr, "%zu %.3f %.3f\n", i, run.Phases.back(),
                         std::fmod(Ms(starts[i].time_since_epoch()), 1.0));
    }
    for (const auto& pause : ticks.Pauses)
        run.Pauses += Ms(pause.End - pause.Start);
    if (!starts.empty())
        run.Total = Ms(ticks.LastRead - starts.front());
    run.ReadsPerPhase = run.Phases.empty() ? 0 : double(ticks.Reads) / double(run.Phases.size());
    return run;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void Report(const char* name, const std::vector<double>& phases, double total, double pauses, int runs)
{
    const double needed = 10960.0 * runs;
    const auto under = std::count_if(phases.begin(), phases.end(), [](double ms) { return ms < 40.0; });
    std::printf("%-7s phases %4zu  min %.3f  median %.3f  p99 %.3f  max %.3f ms  under 40 ms: %ld (by %.3f at most)  "
                "pauses %.1f ms  total %.1f ms = %.5f x 10960 ms\n",
                name, phases.size(), Percentile(phases, 0), Percentile(phases, 0.5), Percentile(phases, 0.99),
                Percentile(phases, 1), long(under), std::max(0.0, 40.0 - Percentile(phases, 0)), pauses / runs,
                total / runs, total / needed);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const Testing::TTempFolder home;  // the dump file goes here, not to the user's home
    const Testing::THome homeVariable(home.File(""));
    TFrmMain main;
    main.show();
    QApplication::processEvents();
    BuildRoutine(main);

    std::vector<double> all;
    double total = 0, pauses = 0;
    for (int i = 0; i < runs; ++i) {
        const TRun run = RunTransfer(main);
        if (!run.Decoded) {
            std::fprintf(stderr, "run %d: the squares did not carry the program\n", i + 1);
            return 1;
        }
        char name[16];
        std::snprintf(name, sizeof name, "run %d", i + 1);
        Report(name, run.Phases, run.Total, run.Pauses, 1);
        // The first phase starts wherever in its millisecond the dump file left off; it changes
        // nothing the sensors see (both squares are black already).
        const std::vector<double> later(run.Phases.begin() + 1, run.Phases.end());
        std::printf("        first phase %.3f ms; the others min %.3f max %.3f ms; %.0f tick reads a phase\n",
                    run.Phases.front(), Percentile(later, 0), Percentile(later, 1), run.ReadsPerPhase);
        all.insert(all.end(), run.Phases.begin(), run.Phases.end());
        total += run.Total;
        pauses += run.Pauses;
    }
    Report("all", all, total, pauses, runs);
    return 0;
}
