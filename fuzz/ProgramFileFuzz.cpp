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

bool SameSetting(const TPaletteLabel& x, const TPaletteLabel& y) { return x.Tag == y.Tag && x.Caption == y.Caption; }

bool SameCell(const TCell& x, const TCell& y) { return x.Tag == y.Tag && x.Picture == y.Picture; }

// What a restore shows, alike in two editors: the settings and their captions, every cell's code
// and picture, every value label's value, visibility and place, and the tabs; and the caption of
// each value label whose kind in a's slot 0 is the one its cells give, as in every file the
// editor writes (where a file's kind is another, a save changes it, and with it the caption).
bool SameShown(TEditor& a, TEditor& b)
{
    if (!std::ranges::equal(a.TimeLabels, b.TimeLabels, SameSetting) || !SameSetting(a.CycleLabel, b.CycleLabel) ||
        a.FlatTab1.TabIndex() != b.FlatTab1.TabIndex() || a.FlatTab2.TabIndex() != b.FlatTab2.TabIndex())
        return false;
    for (int p = 0; p < PageCount; ++p) {
        const TGridPage& x = a.GridPages[p];
        const TGridPage& y = b.GridPages[p];
        const std::span<std::uint8_t> kinds = PageBlock(a.Snapshots[0], p).ValueKinds;
        for (int i = 0; i < TopSlotCount(p); ++i)
            if (!SameCell(x.TopCells[i], y.TopCells[i]))
                return false;
        for (int c = 0; c < ColumnCount(p); ++c) {
            const TValueLabel& u = x.ValueLabels[c];
            const TValueLabel& v = y.ValueLabels[c];
            if (!SameCell(x.ActionCells[c], y.ActionCells[c]) || !SameCell(x.ConditionCells[c], y.ConditionCells[c]) ||
                u.Tag != v.Tag || u.Visible != v.Visible || u.Bounds != v.Bounds ||
                (kinds[c] == std::uint8_t(ValueKind(x.ActionCells[c].Tag, x.ConditionCells[c].Tag)) &&
                 u.Caption != v.Caption))
                return false;
        }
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
    // cell word and the low byte of every value word; each column's kind as its cells give it;
    // the page as the strip clamped it, with "Basic". Bytes the file lacked kept the fresh slot's
    // zeros.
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
            if ((x.ValueWords[c] & 0xFF) != (y.ValueWords[c] & 0xFF) ||
                y.ValueKinds[c] != std::uint8_t(ValueKind(x.ActionTags[c], x.ConditionTags[c])))
                __builtin_trap();
    }

    // Opened again, that file shows what the first open showed, and saved once more it is the
    // same file.
    TShownEditor reopened;
    if (!Open(reopened.Editor, saved) || !SameShown(opened.Editor, reopened.Editor) ||
        WriteProgramFile(reopened.Editor) != saved)
        __builtin_trap();
    return 0;
}
