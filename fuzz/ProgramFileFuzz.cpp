// Arbitrary bytes through the program-file reader: as the bytes after the signature, and as a
// whole file with its signature check.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "files/ProgramFile.h"

namespace {

using namespace Mendrova;

constexpr std::size_t BodySize = ProgramFileSize - ProgramFileSignature.size();

bool SameFields(TEditorSnapshot& a, TEditorSnapshot& b)
{
    if (a.TimeValues != b.TimeValues || a.CycleValue != b.CycleValue || a.PaletteTab != b.PaletteTab ||
        a.PageTab != b.PageTab)
        return false;
    for (int p = 0; p < PageCount; ++p) {
        const TPageBlockView x = PageBlock(a, p), y = PageBlock(b, p);
        if (!std::ranges::equal(x.TopTags, y.TopTags) || !std::ranges::equal(x.ActionTags, y.ActionTags) ||
            !std::ranges::equal(x.ConditionTags, y.ConditionTags) || !std::ranges::equal(x.ValueWords, y.ValueWords) ||
            !std::ranges::equal(x.ValueKinds, y.ValueKinds))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    // A body that reaches the end of the format replaces every field, whatever the slot held.
    TEditorSnapshot zeros{};
    TEditorSnapshot ones;
    std::memset(&ones, 0xFF, sizeof ones);
    ReadProgramFile(bytes, zeros);
    ReadProgramFile(bytes, ones);
    if (size >= BodySize && !SameFields(zeros, ones))
        __builtin_trap();

    TEditorSnapshot slot{};
    LoadProgramFile(bytes, slot);
    return 0;
}
