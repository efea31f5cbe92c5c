// Writes the seed corpus of the program-file fuzzer: files the editor itself produces, and a few
// that only a damaged or foreign file brings.
// Usage: program_file_seeds FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/editor/Editor.h"
#include "core/files/ProgramFile.h"

using namespace Mendrova;

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;
    const auto write = [&](const char* name, std::span<const std::uint8_t> bytes) {
        const TFileResult result = SaveProgramFile((folder / name).string(), bytes);
        if (!result.Ok()) {
            std::fprintf(stderr, "%s\n", result.Message.c_str());
            ok = false;
        }
    };
    const auto save = [&](const char* name, const TEditor& editor) { write(name, WriteProgramFile(editor)); };

    TEditor editor;
    editor.FormCreate();
    save("start.dat", editor);

    // A program over all three pages, with a repeat, calls and every kind of condition.
    TGridPage& routine = editor.GridPages[0];
    routine.TopCells[0].Tag = RepeatStartTag;
    routine.TopCells[2].Tag = RepeatEndIconTag;
    routine.TopCells[EndSlot].Tag = BlockedCell;
    const TCellTag actions[] = {0x10, 0x11, 0x60, 0x70, 0x80, 0x13};
    for (int c = 0; c < 6; ++c)
        routine.ActionCells[c].Tag = actions[c];
    routine.ConditionCells[0].Tag = 0x38;
    for (int c = 1; c < 6; ++c) {
        routine.ConditionCells[c].Tag = TimeIconTag(c);
        routine.ValueLabels[c].Tag = 10 * (c + 1);
        routine.ValueLabels[c].Visible = true;
    }
    for (int p = 1; p < PageCount; ++p)
        for (int c = 0; c < 8; ++c) {
            editor.GridPages[p].ActionCells[c].Tag = 0x10 + c % 4;
            editor.GridPages[p].ConditionCells[c].Tag = 0x30 + c;
        }
    editor.TimeLabels[8].Tag = 255;
    editor.CycleLabel.Tag = 12;
    save("program.dat", editor);

    editor.GridPages[0].ScrollPosition = 300;
    editor.FlatTab2.SetTabIndex(1);
    save("scrolled.dat", editor);

    editor.FlatTab2.SetTabIndex(0);
    editor.FlatTab1.SetTabIndex(1);
    save("advanced.dat", editor);

    // Cut short, longer than the format, or not a program file at all.
    TProgramFileBytes program = WriteProgramFile(editor);
    write("signature-only.dat", std::span(program).first(ProgramFileSignature.size()));
    write("to-subroutine1.dat", std::span(program).first(601));
    std::vector<std::uint8_t> longer(program.begin(), program.end());
    longer.resize(ProgramFileSize + 100, 0x5A);
    write("longer.dat", longer);
    TProgramFileBytes foreign = program;
    foreign[12] = '1';
    write("wrong-signature.dat", foreign);

    // Values the editor never writes: indices beyond the palette, a repeat end in the end slot,
    // the cycle kind on value labels, settings out of range, both tab
    // bytes set, a page beyond the strip.
    TProgramFileBytes odd = program;
    std::fill(odd.begin() + ProgramFileSignature.size(), odd.end(), 0xFF);
    write("all-ones.dat", odd);
    TEditor strange;
    strange.FormCreate();
    TGridPage& page = strange.GridPages[0];
    page.TopCells[0].Tag = RepeatEndIconTag;
    page.TopCells[EndSlot].Tag = RepeatEndIconTag;
    page.ActionCells[0].Tag = 0x19;
    page.ActionCells[1].Tag = RepeatEndIconTag;
    page.ConditionCells[1].Tag = 0x2C;
    page.ConditionCells[2].Tag = 0x3A;
    page.ActionCells[2].Tag = 0x70;
    for (int c = 0; c < 3; ++c) {
        page.ValueLabels[c].Tag = 15;
        page.ValueLabels[c].Visible = true;
    }
    strange.GridPages[1].ActionCells[0].Tag = 0x60;  // a subroutine calling itself
    strange.GridPages[2].ActionCells[0].Tag = 0x60;
    strange.TimeLabels[0].Tag = 1000;
    strange.CycleLabel.Tag = 1000;
    TProgramFileBytes unusual = WriteProgramFile(strange);
    unusual[ProgramFileSize - 2] = 1;
    unusual[ProgramFileSize - 1] = 2;
    write("unusual-values.dat", unusual);
    unusual[ProgramFileSize - 2] = 0;
    unusual[ProgramFileSize - 1] = 7;
    write("page-seven.dat", unusual);
    return ok ? 0 : 1;
}
