#pragma once
// The numbered English listing of a compiled program: the Routine's steps, with the steps of each
// called subroutine written out where the call stands. One UTF-8 string per line.

#include <string>
#include <vector>

#include "core/compiler/CommandBlock.h"

namespace Mendrova {

using TTextLines = std::vector<std::string>;

// The whole listing of the three blocks (without checksums).
TTextLines FillText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2);

// Appends the lines of one block; depth 1 is the Routine, 2 Subroutine 1, 3 Subroutine 2. Only
// the Routine's calls are written out, so the listing always ends.
void ListBlock(int depth, const TCommandBlock& block, const TCommandBlock& sub1, const TCommandBlock& sub2,
               TTextLines& lines);

// The wording of optical-sensor test 0..7; the calibration (8) has a line of its own.
const char* SensorText(int condition);

}  // namespace Mendrova
