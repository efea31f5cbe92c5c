#include "core/transfer/DumpFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TCloser>;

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
    // Binary mode: the line ends are CR LF on every system.
    errno = 0;
    TFile file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return Failure(TDumpFileError::TStep::Create, path, errno);
    // Unbuffered, so that a line that cannot be written fails on its own write.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);

    const auto writeLine = [&](std::string line) {
        line += "\r\n";
        errno = 0;
        return std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    };
    const TCommandBlock* blocks[] = {&routine, &sub1, &sub2};
    for (std::size_t b = 0; b < 3; ++b) {
        const std::span<const std::uint8_t> block(*blocks[b]);
        for (std::size_t at = 0; at < block.size(); at += HexListBytes)
            if (!writeLine(HexList(block.subspan(at, std::min(HexListBytes, block.size() - at)))))
                return Failure(TDumpFileError::TStep::Write, path, errno);
        if (b < 2 && !writeLine({}))
            return Failure(TDumpFileError::TStep::Write, path, errno);
    }
    // A failure that only shows when the file is closed is a failed write as well.
    errno = 0;
    if (std::fclose(file.release()) != 0)
        return Failure(TDumpFileError::TStep::Write, path, errno);
    return std::nullopt;
}

}  // namespace Mendrova
