#pragma once
// A tick that moves on by itself at every read, so that a phase passes in two reads with one pass
// of messages in between: a whole transfer takes no real time and the window still handles its
// events. Sleep moves it by the sleep's length.

#include <cstdint>
#include <functional>

#include "core/transfer/Transmitter.h"

namespace Mendrova::Testing {

class TStepClock : public TTickSource {
public:
    explicit TStepClock(std::uint32_t start = 0, std::uint32_t step = PhaseMilliseconds / 2) : FNow(start), FStep(step) {}

    std::function<void()> OnTick;  // runs at each read, before the tick moves on

    std::uint32_t GetTickCount() override
    {
        if (OnTick)
            OnTick();
        return FNow += FStep;
    }
    void Sleep(std::uint32_t milliseconds) override { FNow += milliseconds; }

private:
    std::uint32_t FNow;
    std::uint32_t FStep;
};

}  // namespace Mendrova::Testing
