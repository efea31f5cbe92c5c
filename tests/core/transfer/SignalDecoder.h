#pragma once
// Reads the transmitter's signal back from the colours of the two squares alone, the way the
// vehicle's two sensors see it: a bit is the data level while the clock is white, data falling
// under a white clock marks a start (or, when nothing follows, the end), data rising under a white
// clock a stop. Timing plays no part, so a signal sent after an abort reads back as well.

#include <cstdint>
#include <string>
#include <vector>

#include "core/transfer/Transmitter.h"

namespace Mendrova::Testing {

struct TSquareLevels {
    TLevel Clock = TLevel::Black;
    TLevel Data = TLevel::Black;
    friend bool operator==(const TSquareLevels&, const TSquareLevels&) = default;
};

struct TDecodedBlock {
    int Id = -1;                 // the first whole byte of the frame; -1 when the frame has none
    TCommandBlock Bytes;         // the whole bytes after the id
    std::size_t LeftoverBits = 0;  // bits of a byte cut short
    friend bool operator==(const TDecodedBlock&, const TDecodedBlock&) = default;
};

struct TDecodedSignal {
    std::vector<TDecodedBlock> Blocks;
    int IdleStops = 0;     // stop patterns outside a frame (the one that opens the flashing)
    bool Ended = false;    // the signal ends with the end pattern
    std::string Error;     // the first change that fits no pattern; empty when all fit
};

// levels: the squares' colours after every change, the starting colours first. Repeated states
// (a square set to the colour it already has) are skipped.
inline TDecodedSignal DecodeSignal(const std::vector<TSquareLevels>& levels)
{
    TDecodedSignal signal;
    if (levels.empty())
        return signal;
    bool inFrame = false;
    bool pendingFall = false;  // data fell under a white clock outside a frame
    bool sampled = false;  // the data level was taken at a rising clock and holds since
    TLevel sample = TLevel::Black;
    std::vector<TLevel> bits;

    const auto closeFrame = [&] {
        TDecodedBlock block;
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i + 8 <= bits.size(); i += 8) {
            std::uint8_t byte = 0;
            for (std::size_t k = 0; k < 8; ++k)
                byte = std::uint8_t(byte << 1 | (bits[i + k] == TLevel::White ? 1 : 0));
            bytes.push_back(byte);
        }
        if (!bytes.empty()) {
            block.Id = bytes.front();
            block.Bytes.assign(bytes.begin() + 1, bytes.end());
        }
        block.LeftoverBits = bits.size() % 8;
        signal.Blocks.push_back(block);
        bits.clear();
        inFrame = false;
    };
    const auto fail = [&](std::size_t at, const char* what) {
        signal.Error = std::string(what) + " at change " + std::to_string(at);
        return signal;
    };

    TSquareLevels previous = levels.front();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const TSquareLevels current = levels[i];
        if (current == previous)
            continue;
        const bool clockChanged = current.Clock != previous.Clock;
        const bool dataChanged = current.Data != previous.Data;
        if (pendingFall && !(clockChanged && current.Clock == TLevel::Black))
            return fail(i, "a falling data edge under a white clock is followed by neither a falling clock nor the end");
        if (clockChanged && dataChanged)
            return fail(i, "both squares changed at once");
        if (clockChanged && current.Clock == TLevel::White) {
            sampled = true;
            sample = current.Data;
        } else if (clockChanged) {
            if (pendingFall) {
                pendingFall = false;
                inFrame = true;
                bits.clear();
            } else if (inFrame && sampled) {
                bits.push_back(sample);
            }
            sampled = false;
        } else if (current.Clock == TLevel::White) {
            // Data changing under a white clock: a marker, not a bit.
            sampled = false;
            if (current.Data == TLevel::Black) {
                if (inFrame)
                    return fail(i, "data fell under a white clock inside a frame");
                pendingFall = true;
            } else if (inFrame) {
                closeFrame();
            } else {
                ++signal.IdleStops;
            }
        }
        previous = current;
    }
    if (pendingFall)
        signal.Ended = true;
    else if (inFrame)
        signal.Error = "the signal ends inside a frame";
    return signal;
}

}  // namespace Mendrova::Testing
