/*
 * Checks the text that HexList and WriteCommandFile produce, byte for byte, and the error that
 * WriteCommandFile returns when a step fails. The failures come from real system conditions: a
 * missing folder, a path that is a folder, a pipe without a reader, a full device and a file size
 * limit. Each test works in its own TTempFolder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/transfer/DumpFile.h"
#include "tests/core/files/NamedPipe.h"
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/transfer/TempFolder.h"

namespace Mendrova {
namespace {

using Testing::ReadWholeFile;
using Testing::TTempFolder;

// Returns n consecutive byte values, so a lost, repeated or swapped byte shows in the text; past
// 0xFF they wrap to 0x00.
TCommandBlock Counting(std::size_t n, std::uint8_t first = 1)
{
    TCommandBlock block(n);
    for (std::size_t i = 0; i < n; ++i)
        block[i] = std::uint8_t(first + i);
    return block;
}

TEST(HexList, WritesUpperCaseHexSeparatedByCommas)
{
    const std::uint8_t three[] = {0x0B, 0x01, 0x0A};
    EXPECT_EQ(HexList(three), "0x0B,0x01,0x0A");
    const std::uint8_t one[] = {0xFF};
    EXPECT_EQ(HexList(one), "0xFF");
    const std::uint8_t ten[] = {0x00, 0xAB, 0x10, 0x09, 0xC0, 0x7F, 0x80, 0xDE, 0x0F, 0xF0};
    EXPECT_EQ(HexList(ten), "0x00,0xAB,0x10,0x09,0xC0,0x7F,0x80,0xDE,0x0F,0xF0");
    // Four characters a byte and a comma between bytes: 10 * 5 less the missing last comma is 49.
    EXPECT_EQ(HexList(ten).size(), 5 * 10 - 1u);
}

TEST(CommandFile, HoldsTheThreeBlocksTenBytesALineWithCrLf)
{
    const std::string ten = "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0A\r\n";
    struct Case {
        const char* Name;
        TCommandBlock Routine, Sub1, Sub2;
        std::string Text;
    };
    // Each block ends its last line with CR LF, and an empty block is still one empty line. The
    // sizes sit around the line break: 10 bytes fill one line with no empty line after it, 11 put
    // one byte on a second line, and 21 need a third.
    const Case cases[] = {
        {"example", {0x0B, 0x01, 0x0A}, {}, {0x4E, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "0x0B,0x01,0x0A\r\n\r\n\r\n0x4E,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09\r\n0x0A,0x0B,0x0C\r\n"},
        {"10 bytes", Counting(10), {}, {}, ten + "\r\n\r\n"},
        {"11 bytes", Counting(11), {}, {}, ten + "0x0B\r\n\r\n\r\n"},
        {"20 bytes", {}, Counting(20), {}, "\r\n" + ten + "0x0B,0x0C,0x0D,0x0E,0x0F,0x10,0x11,0x12,0x13,0x14\r\n\r\n"},
        {"21 bytes", {}, {}, Counting(21),
         "\r\n\r\n" + ten + "0x0B,0x0C,0x0D,0x0E,0x0F,0x10,0x11,0x12,0x13,0x14\r\n0x15\r\n"},
        {"00 and FF", {0x00, 0xFF}, {0xFF}, {0x00}, "0x00,0xFF\r\n\r\n0xFF\r\n\r\n0x00\r\n"},
        {"no Routine", {}, {0x05, 0x11, 0x0A}, {}, "\r\n0x05,0x11,0x0A\r\n\r\n"},
        {"only the Routine", {0x23, 0x11, 0x12}, {}, {}, "0x23,0x11,0x12\r\n\r\n\r\n"},
        {"nothing", {}, {}, {}, "\r\n\r\n"},
    };
    const TTempFolder folder;
    const std::string path = folder.File("Cmd.txt");
    for (const Case& c : cases) {
        EXPECT_EQ(WriteCommandFile(path, c.Routine, c.Sub1, c.Sub2), std::nullopt) << c.Name;
        EXPECT_EQ(ReadWholeFile(path), c.Text) << c.Name;  // each write replaces the last one whole
    }
}

// The directory iterator holds a descriptor of its own, which is counted too. It is there in both
// counts that a test compares, so it cancels out.
int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST(CommandFile, FailsWithTheSystemsReasonForTheStepThatFailed)
{
    const TTempFolder folder;
    // A pipe that nobody reads: the open must not wait for a reader.
    const Testing::TNamedPipe pipe(folder.File("pipe.txt"));
    struct Case {
        std::string Path;
        TDumpFileError::TStep Step;
        int Errno;
    };
    // ENXIO is what a non-blocking open for writing gives on a pipe without a reader; a blocking
    // open would wait instead.
    std::vector<Case> cases = {
        {folder.File("missing/Cmd.txt"), TDumpFileError::TStep::Create, ENOENT},
        {folder.File(""), TDumpFileError::TStep::Create, EISDIR},  // the path is a folder
        {pipe.Path(), TDumpFileError::TStep::Create, ENXIO},
    };
    // The device does not exist on every system, so its case is added only where it does.
    if (std::filesystem::exists("/dev/full"))  // opens, but every write finds the disk full
        cases.push_back({"/dev/full", TDumpFileError::TStep::Write, ENOSPC});
    for (const Case& c : cases) {
        const int descriptors = OpenDescriptors();
        const auto error = WriteCommandFile(c.Path, {0x0B, 0x01, 0x0A}, {}, {});
        ASSERT_TRUE(error.has_value()) << c.Path;
        EXPECT_EQ(error->Step, c.Step) << c.Path;
        EXPECT_EQ(error->Path, c.Path);
        EXPECT_EQ(error->Errno, c.Errno) << c.Path;
        EXPECT_EQ(error->Reason, std::strerror(c.Errno)) << c.Path;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.Path << ": the file was left open";
    }
    // The failed create must not have made the parent folder either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
    EXPECT_FALSE(pipe.Freed()) << "the dump waited for a reader";
}

TEST(CommandFile, AFileSizeLimitIsAWriteError)
{
    const TTempFolder folder;
    const std::string path = folder.File("Cmd.txt");
    // Declared outside the block so that the limit is gone before the checks run, as they may
    // write output themselves.
    std::optional<TDumpFileError> error;
    {
        // The Routine's line and the empty line fit in 20 bytes; Subroutine 1's line is cut short.
        const Testing::TLimit limit(RLIMIT_FSIZE, 20);
        error = WriteCommandFile(path, {0x0B, 0x01, 0x0A}, {0x05}, {});
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Step, TDumpFileError::TStep::Write);
    EXPECT_EQ(error->Errno, EFBIG);
    EXPECT_EQ(error->Reason, "File too large");
    // What was written before the limit stays in the file: 14 characters and CR LF make 16, the
    // empty line makes 18, and the 2 bytes left hold the "0x" of 0x05.
    EXPECT_EQ(ReadWholeFile(path), "0x0B,0x01,0x0A\r\n\r\n0x");
}

}  // namespace
}  // namespace Mendrova
