#pragma once
// The dump file: the three checksum-prefixed blocks as hex text, written before each transfer
// that sends something. The program never reads it back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/compiler/CommandBlock.h"

namespace Mendrova {

inline constexpr std::size_t HexListBytes = 10;

// One line: "0x0B,0x01,0x0A" for up to ten bytes.
std::string HexList(std::span<const std::uint8_t> bytes);

struct TDumpFileError {
    enum class TStep { Create, Write };
    TStep Step = TStep::Create;
    std::string Path;    // as given to WriteCommandFile
    std::string Reason;  // the system's text for the error of the failed step
    int Errno = 0;
};

// Creates or empties the file at path and writes the Routine's lines, an empty line, Subroutine
// 1's lines, an empty line and Subroutine 2's lines, each line ended by CR LF. Stops at the first
// step that fails; the file is closed on every way out.
std::optional<TDumpFileError> WriteCommandFile(const std::string& path, const TCommandBlock& routine,
                                               const TCommandBlock& sub1, const TCommandBlock& sub2);

}  // namespace Mendrova
