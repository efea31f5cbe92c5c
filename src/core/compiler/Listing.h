#pragma once
// The numbered English listing of a compiled program: the Routine's steps, with the steps of each
// called subroutine written out where the call stands. One UTF-8 string per line.

#include <string>
#include <string_view>
#include <vector>

#include "core/compiler/CommandBlock.h"

namespace Mendrova {

using TTextLines = std::vector<std::string>;

// The whole listing of the three blocks (without checksums). Times are written with the caller's
// decimal separator (UTF-8): the user's, which the core does not look up.
TTextLines FillText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                    std::string_view decimalSeparator);

// Appends the lines of one block; depth 1 is the Routine, 2 Subroutine 1, 3 Subroutine 2. Only
// the Routine's calls are written out, so the listing always ends.
void ListBlock(int depth, const TCommandBlock& block, const TCommandBlock& sub1, const TCommandBlock& sub2,
               std::string_view decimalSeparator, TTextLines& lines);

// The wording of optical-sensor test 0..7; the calibration (8) has a line of its own.
const char* SensorText(int condition);

}  // namespace Mendrova
