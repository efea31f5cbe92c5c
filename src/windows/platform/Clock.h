#pragma once
// GetTickCount, Sleep and "process pending messages" on this system.

#include <chrono>
#include <cstdint>
#include <thread>

#include "core/transfer/Transmitter.h"

namespace Mendrova {

// A millisecond tick from the steady clock, cut to 32 bits so that it wraps after 2^32 ms just as
// GetTickCount does. Needs no Qt, so the core's benchmarks can time a phase with it.
class TSystemClock : public TTickSource {
public:
    std::uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    // Wakes at the start of a millisecond, as the system's Sleep wakes on a timer tick, so the
    // phase that follows a pause starts with its tick as fresh as every other phase's. The
    // thread's own wake-up comes late by a fraction of a millisecond: it sleeps to just short of
    // the tick and waits out the rest.
    void Sleep(std::uint32_t length) override
    {
        using namespace std::chrono;
        const auto wake = ceil<milliseconds>(steady_clock::now() + milliseconds(length));
        std::this_thread::sleep_until(wake - milliseconds(1));
        while (steady_clock::now() < wake) {
        }
    }
};

// One pass of the GUI thread's event loop: handles what is pending and returns.
class TApplicationPump : public TMessagePump {
public:
    void ProcessMessages() override;
};

}  // namespace Mendrova
