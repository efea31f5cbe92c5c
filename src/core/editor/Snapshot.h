#pragma once
// The whole editor state as one plain record: the undo stack holds ten of them, and the program
// file stores the same fields in the same order.

#include <array>
#include <cstdint>
#include <span>

#include "core/editor/DataType.h"

namespace Mendrova {

template <std::size_t TopCount, std::size_t Columns>
struct TPageBlock {
    std::array<std::int32_t, TopCount> TopTags{};
    std::array<std::int32_t, Columns> ActionTags{};
    std::array<std::int32_t, Columns> ConditionTags{};
    // One word per value label; only its low byte is ever read back.
    std::array<std::int32_t, Columns> ValueWords{};
    // Every page keeps 24 places; the subroutine pages use places 0 to 7.
    std::array<std::uint8_t, MaxColumnCount> ValueKinds{};
};

using TRoutineBlock = TPageBlock<MaxTopSlotCount, MaxColumnCount>;
using TSubroutineBlock = TPageBlock<8, 8>;

struct TEditorSnapshot {
    std::array<std::int32_t, TimeSettingCount> TimeValues{};
    std::int32_t CycleValue = 0;
    TRoutineBlock RoutinePage;
    TSubroutineBlock Sub1Page;
    TSubroutineBlock Sub2Page;
    std::uint8_t PaletteTab = 0;
    std::uint8_t PageTab = 0;
};

// One page of a snapshot, whichever its size.
struct TPageBlockView {
    std::span<std::int32_t> TopTags, ActionTags, ConditionTags, ValueWords;
    std::span<std::uint8_t> ValueKinds;
};

template <std::size_t T, std::size_t C>
TPageBlockView View(TPageBlock<T, C>& block)
{
    return {block.TopTags, block.ActionTags, block.ConditionTags, block.ValueWords,
            std::span(block.ValueKinds).first(C)};
}

inline TPageBlockView PageBlock(TEditorSnapshot& snapshot, int page)
{
    switch (page) {
    case 0: return View(snapshot.RoutinePage);
    case 1: return View(snapshot.Sub1Page);
    default: return View(snapshot.Sub2Page);
    }
}

// What a column's value label holds: 4 a cycle count (a repeat end in the action cell),
// 2 a time (a time condition), 0 neither.
enum class TValueKind : std::uint8_t { None = 0, Time = 2, Cycles = 4 };

constexpr TValueKind ValueKind(TCellTag actionTag, TCellTag conditionTag)
{
    if (HasKind(actionTag, TCommandKind::RepeatEnd))
        return TValueKind::Cycles;
    if (HasKind(conditionTag, TCommandKind::Time))
        return TValueKind::Time;
    return TValueKind::None;
}

// A value label's word as the subroutine snapshots and the program file keep it:
// (Top * 2^24 + Left * 2^8 + value) modulo 2^32, Left and Top as displayed on the page.
constexpr std::int32_t PackedValueLabel(int left, int top, int value)
{
    const std::uint32_t word = std::uint32_t(top) * 16777216u + std::uint32_t(left) * 256u + std::uint32_t(value);
    return std::int32_t(word);
}

}  // namespace Mendrova
