// Writes the seed corpus of the program-file fuzzer: files the editor itself produces.
// Usage: program_file_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/Editor.h"
#include "files/ProgramFile.h"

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
    const auto save = [&](const char* name, const TEditor& editor) {
        const TFileResult result = SaveProgramFile((folder / name).string(), editor);
        if (!result.Ok()) {
            std::fprintf(stderr, "%s\n", result.Message.c_str());
            ok = false;
        }
    };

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
    return ok ? 0 : 1;
}
