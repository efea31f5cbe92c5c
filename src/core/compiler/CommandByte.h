#pragma once
// The first byte of a compiled step: bits 0-3 the command, bits 4-6 the condition that ends the
// step, bit 7 set on the first step of the repeated stretch.

#include <cstdint>

namespace Mendrova::CommandByte {

// Commands; the vehicle numbers the turns the other way round from the palette.
inline constexpr int None = 0;
inline constexpr int Go = 1;
inline constexpr int RightTurn = 2;
inline constexpr int LeftTurn = 3;
inline constexpr int Pulse = 4;  // the fourth motion
inline constexpr int RepeatEnd = 5;
inline constexpr int CallSub1 = 6;
inline constexpr int CallSub2 = 7;
inline constexpr int Touch = 8;

// Conditions: a time carries tenths of a second as its parameter, a sensor test its index.
inline constexpr int NoCondition = 0;
inline constexpr int TimeCondition = 1;
inline constexpr int SensorCondition = 2;

inline constexpr std::uint8_t RepeatStartBit = 0x80;

constexpr std::uint8_t Make(int command, int condition, bool repeatStart = false)
{
    return std::uint8_t(command + 16 * condition + (repeatStart ? RepeatStartBit : 0));
}
constexpr int CommandOf(std::uint8_t b) { return b & 15; }
constexpr int ConditionOf(std::uint8_t b) { return (b >> 4) & 7; }
constexpr bool IsRepeatStart(std::uint8_t b) { return (b & RepeatStartBit) != 0; }

}  // namespace Mendrova::CommandByte
