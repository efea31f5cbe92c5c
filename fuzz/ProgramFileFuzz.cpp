// Arbitrary bytes through the program-file reader, and as a file the user opens: the signature
// check, the reader into the editor's load buffer, the restore of the editor from it, then what
// the user can do next with what was opened: compile it, list it, and save it again.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/compiler/Compiler.h"
#include "core/compiler/Listing.h"
#include "core/editor/Editor.h"
#include "core/files/ProgramFile.h"

namespace {

using namespace Mendrova;

constexpr std::size_t BodySize = ProgramFileSize - ProgramFileSignature.size();

bool SameCells(const TPageBlockView& x, const TPageBlockView& y)
{
    return std::ranges::equal(x.TopTags, y.TopTags) && std::ranges::equal(x.ActionTags, y.ActionTags) &&
           std::ranges::equal(x.ConditionTags, y.ConditionTags);
}

bool SameFields(TEditorSnapshot& a, TEditorSnapshot& b)
{
    if (a.TimeValues != b.TimeValues || a.CycleValue != b.CycleValue || a.PaletteTab != b.PaletteTab ||
        a.PageTab != b.PageTab)
        return false;
    for (int p = 0; p < PageCount; ++p) {
        const TPageBlockView x = PageBlock(a, p), y = PageBlock(b, p);
        if (!SameCells(x, y) || !std::ranges::equal(x.ValueWords, y.ValueWords) ||
            !std::ranges::equal(x.ValueKinds, y.ValueKinds))
            return false;
    }
    return true;
}

// An editor as the main window has it once shown. A fresh one per input keeps every input
// reproducible on its own; building one takes microseconds.
struct TShownEditor {
    TEditor Editor;
    TShownEditor()
    {
        Editor.FormCreate();
        Editor.FormShow();
    }
};

// Open: the signature check and the reader into slot 0, then the restore from it.
bool Open(TEditor& editor, std::span<const std::uint8_t> file)
{
    if (!LoadProgramFile(file, editor.Snapshots[0]).Ok())
        return false;
    editor.RestoreSnapshot(false);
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

    TShownEditor opened;
    if (!Open(opened.Editor, bytes))
        return 0;
    const TProgramBlocks blocks = CompileProgram(opened.Editor);
    const TTextLines listing = FillText(blocks.Routine, blocks.Sub1, blocks.Sub2, ".");
    (void)listing;

    // Saved at once, the editor gives back every value as read, unchecked: the settings, every
    // cell word and the low byte of every value word; the page as the strip clamped it, with
    // "Basic". Bytes the file lacked kept the fresh slot's zeros.
    const TProgramFileBytes saved = WriteProgramFile(opened.Editor);
    TEditorSnapshot read{}, written{};
    LoadProgramFile(bytes, read);
    ReadProgramFile(std::span(saved).subspan(ProgramFileSignature.size()), written);
    if (read.TimeValues != written.TimeValues || read.CycleValue != written.CycleValue ||
        written.PaletteTab != 0 || written.PageTab != std::min<int>(read.PageTab, PageCount - 1))
        __builtin_trap();
    for (int p = 0; p < PageCount; ++p) {
        const TPageBlockView x = PageBlock(read, p), y = PageBlock(written, p);
        if (!SameCells(x, y))
            __builtin_trap();
        for (std::size_t c = 0; c < x.ValueWords.size(); ++c)
            if ((x.ValueWords[c] & 0xFF) != (y.ValueWords[c] & 0xFF))
                __builtin_trap();
    }

    // Opened again, that file comes back as it was: saved once more, it is the same file.
    TShownEditor reopened;
    if (!Open(reopened.Editor, saved) || WriteProgramFile(reopened.Editor) != saved)
        __builtin_trap();
    return 0;
}
