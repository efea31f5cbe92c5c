#pragma once
// A fake world for the transmitter: squares, tick counter, message pump and gauge that record
// every call on a test clock counted in microseconds. Handling messages costs time, so waits end;
// Sleep moves the clock by its length.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/transfer/Transmitter.h"
#include "tests/core/transfer/SignalDecoder.h"

namespace Mendrova::Testing {

class TSignalRecorder : public TSignalSquares, public TTickSource, public TMessagePump, public TProgressGauge {
public:
    struct TEvent {
        enum class TKind { Clock, Data, Sleep };
        TKind Kind;
        TLevel Level = TLevel::Black;
        std::uint32_t Milliseconds = 0;
        std::int64_t At = 0;  // microseconds
    };

    explicit TSignalRecorder(TSquareLevels start = {}) : Start(start), Current(start) {}

    // ---- settings
    std::int64_t PumpCost = 300;      // microseconds per message pass
    std::uint32_t TickOffset = 0;     // the tick count at test time 0
    std::int64_t Limit = 3'600'000'000;  // a wait that never ends fails the test instead of hanging it
    std::function<void()> OnPump;     // runs inside each message pass, e.g. to click cancel
    std::function<void()> OnSquare;   // runs after each colour change

    // ---- what happened
    std::int64_t Now = 0;
    TSquareLevels Start, Current;
    std::vector<TEvent> Events;
    std::int64_t Pumps = 0;
    int GaugeMax = -1;  // -1: never reset
    int Resets = 0;
    int Progress = 0;   // unclamped: the number of bytes counted since the last reset

    void SetClock(TLevel level) override { Square(TEvent::TKind::Clock, level); }
    void SetData(TLevel level) override { Square(TEvent::TKind::Data, level); }
    std::uint32_t GetTickCount() override { return std::uint32_t(TickOffset + std::uint64_t(Now / 1000)); }
    void Sleep(std::uint32_t milliseconds) override
    {
        Events.push_back({TEvent::TKind::Sleep, Current.Clock, milliseconds, Now});
        Now += std::int64_t(milliseconds) * 1000;
    }
    void ProcessMessages() override
    {
        ++Pumps;
        Now += PumpCost;
        if (Now > Limit)
            throw std::runtime_error("the test clock ran past its limit");
        if (OnPump)
            OnPump();
    }
    void ResetProgress(int max) override
    {
        GaugeMax = max;
        Progress = 0;
        ++Resets;
    }
    void AddProgress() override { ++Progress; }

    // The longest a full phase may take on this clock: 40 ms of ticks, one pass of 7 messages and
    // the tick's granularity at the start.
    std::int64_t LongestPhase() const { return 40'000 + 7 * PumpCost + 1000; }

    // The calls in order: CW CB DW DB for the squares, S<ms> for a sleep, and between them "+" for
    // a full phase, "~" for a phase cut short and "?<us>" for a gap that is no phase.
    std::string Script() const
    {
        std::string script;
        for (std::size_t i = 0; i < Events.size(); ++i) {
            const TEvent& e = Events[i];
            if (!script.empty())
                script += ' ';
            switch (e.Kind) {
            case TEvent::TKind::Clock: script += e.Level == TLevel::White ? "CW" : "CB"; break;
            case TEvent::TKind::Data: script += e.Level == TLevel::White ? "DW" : "DB"; break;
            case TEvent::TKind::Sleep: script += "S" + std::to_string(e.Milliseconds); break;
            }
            const std::int64_t gap = GapAfter(i);
            if (gap == 0)
                continue;
            if (gap >= 39'000 && gap <= LongestPhase())
                script += " +";
            else if (gap > 0 && gap < 39'000)
                script += " ~";
            else
                script += " ?" + std::to_string(gap);
        }
        return script;
    }

    // The colours held during each full phase, clock first: "BW WW WB BB" for a start pattern.
    std::string Phases() const
    {
        std::string phases;
        TSquareLevels levels = Start;
        for (std::size_t i = 0; i < Events.size(); ++i) {
            const TEvent& e = Events[i];
            if (e.Kind == TEvent::TKind::Clock)
                levels.Clock = e.Level;
            else if (e.Kind == TEvent::TKind::Data)
                levels.Data = e.Level;
            const std::int64_t gap = GapAfter(i);
            if (gap >= 39'000) {
                if (!phases.empty())
                    phases += ' ';
                phases += levels.Clock == TLevel::White ? 'W' : 'B';
                phases += levels.Data == TLevel::White ? 'W' : 'B';
            }
        }
        return phases;
    }

    // The squares' colours after every change, the starting colours first.
    std::vector<TSquareLevels> Levels() const
    {
        std::vector<TSquareLevels> levels{Start};
        for (const TEvent& e : Events) {
            if (e.Kind == TEvent::TKind::Sleep)
                continue;
            TSquareLevels next = levels.back();
            (e.Kind == TEvent::TKind::Clock ? next.Clock : next.Data) = e.Level;
            levels.push_back(next);
        }
        return levels;
    }

    int FullPhases() const
    {
        const std::string script = Script();
        return int(std::count(script.begin(), script.end(), '+'));
    }
    std::uint32_t SleptMilliseconds() const
    {
        std::uint32_t total = 0;
        for (const TEvent& e : Events)
            if (e.Kind == TEvent::TKind::Sleep)
                total += e.Milliseconds;
        return total;
    }

    void Clear()
    {
        Start = Current;
        Events.clear();
    }

private:
    void Square(TEvent::TKind kind, TLevel level)
    {
        Events.push_back({kind, level, 0, Now});
        (kind == TEvent::TKind::Clock ? Current.Clock : Current.Data) = level;
        if (OnSquare)
            OnSquare();
    }
    // The time from an event to the next one (or to now), less the event's own sleep.
    std::int64_t GapAfter(std::size_t i) const
    {
        const TEvent& e = Events[i];
        const std::int64_t next = i + 1 < Events.size() ? Events[i + 1].At : Now;
        return next - e.At - (e.Kind == TEvent::TKind::Sleep ? std::int64_t(e.Milliseconds) * 1000 : 0);
    }
};

}  // namespace Mendrova::Testing
