#include "core/transfer/DumpFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/files/Descriptor.h"

namespace Mendrova {

std::string HexList(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string line;
    for (const std::uint8_t byte : bytes) {
        if (!line.empty())
            line += ',';
        line += "0x";
        line += digits[byte >> 4];
        line += digits[byte & 15];
    }
    return line;
}

namespace {

TDumpFileError Failure(TDumpFileError::TStep step, const std::string& path, int error)
{
    // A library that fails without saying why still must not read as "Success".
    if (error == 0)
        error = EIO;
    return {step, path, std::strerror(error), error};
}

}  // namespace

std::optional<TDumpFileError> WriteCommandFile(const std::string& path, const TCommandBlock& routine,
                                               const TCommandBlock& sub1, const TCommandBlock& sub2)
{
    // Opened as a save opens its file, without waiting: a pipe that nobody reads fails here at
    // once instead of holding the transfer until a reader comes.
    TDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        return Failure(TDumpFileError::TStep::Create, path, errno);

    // Each line is written and tested on its own; the line ends are CR LF on every system.
    const auto writeLine = [&](std::string line) {
        line += "\r\n";
        std::size_t written = 0;
        return WriteAll(file.Fd(), std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), written);
    };
    const TCommandBlock* blocks[] = {&routine, &sub1, &sub2};
    for (std::size_t b = 0; b < 3; ++b) {
        const std::span<const std::uint8_t> block(*blocks[b]);
        for (std::size_t at = 0; at < block.size(); at += HexListBytes)
            if (const int error = writeLine(HexList(block.subspan(at, std::min(HexListBytes, block.size() - at)))))
                return Failure(TDumpFileError::TStep::Write, path, error);
        if (b < 2)
            if (const int error = writeLine({}))
                return Failure(TDumpFileError::TStep::Write, path, error);
    }
    // A failure that only shows when the file is closed is a failed write as well.
    if (const int error = file.Close())
        return Failure(TDumpFileError::TStep::Write, path, error);
    return std::nullopt;
}

}  // namespace Mendrova
