/*
 * Turns the editor's state into the bytes of a program file and back, and does the disk work
 * around that. A save goes from the editor through WriteProgramFile into one byte array, which
 * SaveFile then puts on disk. An open reads the bytes, tests the signature and fills a
 * TEditorSnapshot; the editor itself is not touched here. Nothing in the file marks where a field
 * begins, so the Write and Read routines must keep the same order and widths: times, cycle count,
 * the pages, then the two tab positions. Failures come back as a TFileResult with a status and a
 * message.
 */
#include "core/files/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/editor/Editor.h"
#include "core/files/Descriptor.h"
#include "core/files/SafeSave.h"

namespace Mendrova {

namespace fs = std::filesystem;

namespace {

// The class library's stream errors: the full path, then the system's reason.
constexpr std::string_view OpenError = "Cannot open file \"%s\". %s";
constexpr std::string_view CreateError = "Cannot create file \"%s\". %s";
// Ours, in the same form, for a save that fails after its file was opened; a line below says
// what the failure left.
constexpr std::string_view ReadError = "Cannot read file \"%s\". %s";
constexpr std::string_view WriteError = "Cannot write file \"%s\". %s";

// Unknown leaves the switch and takes the last sentence, as would a value that has no case here.
std::string_view LeftText(TSaveLeft left)
{
    switch (left) {
    case TSaveLeft::NoFile:
        return "No file was made.";
    case TSaveLeft::AsItWas:
        return "The file is as it was before the save.";
    case TSaveLeft::NewContent:
        return "The file holds the new program, but the disk has not confirmed it.";
    case TSaveLeft::Unknown:
        break;
    }
    return "The file may hold part of the new program: its old content could not be put back.";
}

// What follows the signature, in bytes; ReadProgramFile uses no more than this.
constexpr std::size_t BodySize = ProgramFileSize - ProgramFileSignature.size();

// ---- Bytes -------------------------------------------------------------------------------------

class TByteWriter {
public:
    explicit TByteWriter(std::span<std::uint8_t> out) : FOut(out) {}

    // There is no bounds check, so the span must have room for all that the Write routines put
    // out.
    void Byte(std::uint8_t value) { FOut[FAt++] = value; }
    void Word(std::int32_t value)
    {
        // Low byte first, whatever the machine's own order: 306 (0x132) goes out as 32 01 00 00 in
        // hexadecimal.
        const auto word = std::uint32_t(value);
        for (unsigned shift = 0; shift < 32; shift += 8)
            Byte(std::uint8_t(word >> shift));
    }
    void Text(std::string_view text)
    {
        for (const char c : text)
            Byte(std::uint8_t(c));
    }

private:
    std::span<std::uint8_t> FOut;
    std::size_t FAt = 0;
};

// Reads as far as there are bytes: a field, or the part of a word, without one keeps its value.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> in) : FIn(in) {}

    void Byte(std::uint8_t& field)
    {
        if (FAt < FIn.size())
            field = FIn[FAt++];
    }
    void Word(std::int32_t& field)
    {
        auto word = std::uint32_t(field);
        // Replaces one byte at a time, so a file that ends inside a word changes only its low
        // part: with AA BB left, a field of 0x11223344 becomes 0x1122BBAA.
        for (unsigned shift = 0; shift < 32 && FAt < FIn.size(); shift += 8, ++FAt)
            word = (word & ~(0xFFu << shift)) | (std::uint32_t(FIn[FAt]) << shift);
        field = std::int32_t(word);
    }
    void Words(std::span<std::int32_t> fields)
    {
        for (auto& field : fields)
            Word(field);
    }
    void Bytes(std::span<std::uint8_t> fields)
    {
        for (auto& field : fields)
            Byte(field);
    }

private:
    std::span<const std::uint8_t> FIn;
    std::size_t FAt = 0;
};

// ---- Writer ------------------------------------------------------------------------------------

void WriteTimes(TByteWriter& out, const TEditor& editor)
{
    for (const TPaletteLabel& label : editor.TimeLabels)
        out.Word(label.Tag);
}

void WriteCycles(TByteWriter& out, const TEditor& editor) { out.Word(editor.CycleLabel.Tag); }

// Within a page each kind of field is written for all its places before the next kind begins.
void WritePages(TByteWriter& out, const TEditor& editor)
{
    for (int p = 0; p < PageCount; ++p) {
        const TGridPage& page = editor.GridPages[p];
        for (int i = 0; i < TopSlotCount(p); ++i)
            out.Word(page.TopCells[i].Tag);
        for (int c = 0; c < ColumnCount(p); ++c)
            out.Word(page.ActionCells[c].Tag);
        for (int c = 0; c < ColumnCount(p); ++c)
            out.Word(page.ConditionCells[c].Tag);
        // Collected while the value words go out, because the file has all of a page's words
        // before its first kind byte.
        std::array<std::uint8_t, MaxColumnCount> kinds{};
        for (int c = 0; c < ColumnCount(p); ++c) {
            const TValueLabel& label = page.ValueLabels[c];
            const TRect shown = editor.Displayed(p, label.Bounds);
            // The position packed with the value is the displayed one, not the label's own Bounds.
            // Left 40, Top 100 and value 20 give 0x64002814, so the value is the first of the four
            // bytes written. That byte holds the value modulo 256.
            out.Word(PackedValueLabel(shown.Left, shown.Top, label.Tag));
            // Derived from the two tags at each save, so it cannot disagree with the cells; a
            // repeat end in the action cell wins over a time condition.
            kinds[c] = std::uint8_t(ValueKind(page.ActionCells[c].Tag, page.ConditionCells[c].Tag));
        }
        for (int c = 0; c < ColumnCount(p); ++c)
            out.Byte(kinds[c]);
    }
    // These are visible positions in the strips, not tab numbers, cut to one byte each.
    out.Byte(std::uint8_t(editor.FlatTab1.TabIndex()));
    out.Byte(std::uint8_t(editor.FlatTab2.TabIndex()));
}

// ---- Reader ------------------------------------------------------------------------------------

void ReadTimes(TByteReader& in, TEditorSnapshot& slot) { in.Words(slot.TimeValues); }

void ReadCycles(TByteReader& in, TEditorSnapshot& slot) { in.Word(slot.CycleValue); }

void ReadPages(TByteReader& in, TEditorSnapshot& slot)
{
    for (int p = 0; p < PageCount; ++p) {
        // The view's spans have the page's own sizes, and ValueKinds is cut to the columns in use,
        // so a subroutine page takes 8 kind bytes and not 24. These sizes must agree with the
        // TopSlotCount and ColumnCount that WritePages counts by.
        const TPageBlockView page = PageBlock(slot, p);
        in.Words(page.TopTags);
        in.Words(page.ActionTags);
        in.Words(page.ConditionTags);
        in.Words(page.ValueWords);
        in.Bytes(page.ValueKinds);
    }
    in.Byte(slot.PaletteTab);
    in.Byte(slot.PageTab);
}

// ---- Files -------------------------------------------------------------------------------------

// Ours, for a name that holds no regular file: the system has no reason of its own for it.
constexpr std::string_view NotRegularFile = "Not a regular file";

// Works on the name alone, so the file need not exist: "/a/x/../b" becomes "/a/b" without
// following links. If no absolute path can be made, the path is returned as given.
std::string FullPath(const std::string& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// The format's two "%s", in order: the full path, then the reason.
TFileResult Failure(TFileStatus status, std::string_view format, const std::string& path, std::string_view reason)
{
    const std::string arguments[] = {FullPath(path), std::string(reason)};
    std::string message;
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        // The search runs in the format, not in the message, so a "%s" inside a path is left
        // alone. In OpenError the places are found at 18 and 23; the text before each is copied,
        // then its argument. Each format needs both places, since the result of find is used
        // unchecked.
        const std::size_t at = format.find("%s", from);
        message.append(format.substr(from, at - from)).append(argument);
        from = at + 2;
    }
    message.append(format.substr(from));
    return {status, message};
}

// An error number of 0 is reported as EIO, so that a failure never carries the system's text for
// success.
TFileResult Failure(TFileStatus status, std::string_view format, const std::string& path, int error)
{
    // Single-threaded callers: strerror's buffer is safe here.
    return Failure(status, format, path, std::strerror(error ? error : EIO));
}

// Adds a second line that tells what a failed save left behind.
TFileResult Failure(TFileStatus status, std::string_view format, const std::string& path, int error, TSaveLeft left)
{
    TFileResult result = Failure(status, format, path, error);
    result.Message.append("\n").append(LeftText(left));
    return result;
}

}  // namespace

TProgramFileBytes WriteProgramFile(const TEditor& editor)
{
    TProgramFileBytes bytes{};
    TByteWriter out(bytes);
    out.Text(ProgramFileSignature);
    WriteTimes(out, editor);
    WriteCycles(out, editor);
    WritePages(out, editor);
    return bytes;
}

// The slot must hold usable values beforehand: where the bytes end early, the remaining fields
// keep them, and this is not reported as an error.
void ReadProgramFile(std::span<const std::uint8_t> afterSignature, TEditorSnapshot& slot)
{
    TByteReader in(afterSignature.first(std::min(afterSignature.size(), BodySize)));
    ReadTimes(in, slot);
    ReadCycles(in, slot);
    ReadPages(in, slot);
}

TFileResult LoadProgramFile(std::span<const std::uint8_t> file, TEditorSnapshot& slot)
{
    const auto signature = file.first(std::min(file.size(), ProgramFileSignature.size()));
    // Both lengths are compared too, so a file shorter than the signature fails here. The slot is
    // still unchanged at that point.
    if (!std::equal(signature.begin(), signature.end(), ProgramFileSignature.begin(), ProgramFileSignature.end()))
        return {TFileStatus::BadSignature, std::string(ProgramFileTexts::BadSignature)};
    ReadProgramFile(file.subspan(signature.size()), slot);
    return {};
}

TFileResult OpenProgramFile(const std::string& path, TEditorSnapshot& slot)
{
    // A folder counts as no file at all.
    struct stat info {};
    // Any failure of stat counts as NotExists, whatever the system's reason.
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return {TFileStatus::NotExists, std::string(ProgramFileTexts::NotExists)};
    // A pipe or a device may never deliver its bytes, or never stop: it is not even opened.
    if (!S_ISREG(info.st_mode))
        return Failure(TFileStatus::OpenFailed, OpenError, path, NotRegularFile);
    // Should the name have become a pipe since, the open does not wait for a writer.
    TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // If the open fails, fstat is not called, so errno belongs to the call that failed. It is
    // copied as an argument before FullPath makes calls of its own.
    if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0)
        return Failure(TFileStatus::OpenFailed, OpenError, path, errno);
    // Asks again about the file actually opened, as the name may have changed hands since the
    // first test.
    if (!S_ISREG(info.st_mode))
        return Failure(TFileStatus::OpenFailed, OpenError, path, NotRegularFile);
    // Only the first 739 bytes count; all of them are read before the slot is touched.
    std::vector<std::uint8_t> content;
    // A longer file is cut at the limit without an error, and a shorter one is passed on as it is.
    if (const int error = ReadAll(file.Fd(), content, ProgramFileSize))
        return Failure(TFileStatus::ReadFailed, ReadError, path, error);
    return LoadProgramFile(content, slot);
}

TFileResult SaveProgramFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::optional<TSaveFailure> failure = SaveFile(path, bytes);
    if (!failure)
        return {};
    // A Create failure gets no line about what is left; Read and Write failures do.
    switch (failure->Step) {
    case TSaveFailure::TStep::Create:
        return Failure(TFileStatus::CreateFailed, CreateError, path, failure->Error);
    case TSaveFailure::TStep::Read:
        return Failure(TFileStatus::ReadFailed, ReadError, path, failure->Error, failure->Left);
    case TSaveFailure::TStep::Write:
        break;
    }
    return Failure(TFileStatus::WriteFailed, WriteError, path, failure->Error, failure->Left);
}

TFileResult SaveProgramFile(const std::string& path, const TEditor& editor)
{
    // The byte array is a temporary that lives until the call returns, so the span over it stays
    // valid during the save.
    return SaveProgramFile(path, WriteProgramFile(editor));
}

std::string FileNamePart(std::string_view fileName)
{
    // Takes either separator, whichever comes last: "C:\a/b.x" gives "b.x". A name that ends in a
    // separator gives an empty string.
    const std::size_t separator = fileName.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? fileName : fileName.substr(separator + 1));
}

}  // namespace Mendrova
