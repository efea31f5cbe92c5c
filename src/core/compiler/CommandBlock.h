#pragma once
// The compiled form of one program page: 2-byte steps [command byte, parameter], no header, no
// terminator. A transfer puts a checksum in front of a non-empty block.

#include <cstdint>
#include <vector>

namespace Mendrova {

using TCommandBlock = std::vector<std::uint8_t>;

// The three blocks of a program, in the order the compiler fills them.
struct TProgramBlocks {
    TCommandBlock Routine;
    TCommandBlock Sub1;
    TCommandBlock Sub2;
};

}  // namespace Mendrova
