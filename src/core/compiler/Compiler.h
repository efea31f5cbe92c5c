#pragma once
// Compiles the three program pages into the command blocks that a transfer sends and that the
// listing shows. Reads the live editor afresh on every call and changes nothing.

#include "core/compiler/CommandBlock.h"
#include "core/editor/Editor.h"

namespace Mendrova {

// The Routine, Subroutine 1 and Subroutine 2 blocks, each built from scratch.
TProgramBlocks CompileProgram(const TEditor& editor);

// One page's block.
TCommandBlock CompilePage(const TEditor& editor, int page);

}  // namespace Mendrova
