#include "core/files/ProgramFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "core/editor/Editor.h"

namespace Mendrova {

namespace fs = std::filesystem;

namespace {

// The class library's stream errors: the full path, then the system's reason.
constexpr std::string_view OpenError = "Cannot open file \"%s\". %s";
constexpr std::string_view CreateError = "Cannot create file \"%s\". %s";
// Ours: the design has no text for these two.
constexpr std::string_view ReadError = "Cannot read file \"%s\". %s";
constexpr std::string_view WriteError = "Cannot write file \"%s\". %s";

constexpr std::size_t BodySize = ProgramFileSize - ProgramFileSignature.size();

// ---- Bytes -------------------------------------------------------------------------------------

class TByteWriter {
public:
    explicit TByteWriter(std::span<std::uint8_t> out) : FOut(out) {}

    void Byte(std::uint8_t value) { FOut[FAt++] = value; }
    void Word(std::int32_t value)
    {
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
        std::array<std::uint8_t, MaxColumnCount> kinds{};
        for (int c = 0; c < ColumnCount(p); ++c) {
            const TValueLabel& label = page.ValueLabels[c];
            const TRect shown = editor.Displayed(p, label.Bounds);
            out.Word(PackedValueLabel(shown.Left, shown.Top, label.Tag));
            kinds[c] = std::uint8_t(ValueKind(page.ActionCells[c].Tag, page.ConditionCells[c].Tag));
        }
        for (int c = 0; c < ColumnCount(p); ++c)
            out.Byte(kinds[c]);
    }
    out.Byte(std::uint8_t(editor.FlatTab1.TabIndex()));
    out.Byte(std::uint8_t(editor.FlatTab2.TabIndex()));
}

// ---- Reader ------------------------------------------------------------------------------------

void ReadTimes(TByteReader& in, TEditorSnapshot& slot) { in.Words(slot.TimeValues); }

void ReadCycles(TByteReader& in, TEditorSnapshot& slot) { in.Word(slot.CycleValue); }

void ReadPages(TByteReader& in, TEditorSnapshot& slot)
{
    for (int p = 0; p < PageCount; ++p) {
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

std::string FullPath(const std::string& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// The format's two "%s", in order: the full path, then the system's reason.
TFileResult Failure(TFileStatus status, std::string_view format, const std::string& path, int error)
{
    // Single-threaded callers: strerror's buffer is safe here.
    const std::string arguments[] = {FullPath(path), std::strerror(error ? error : EIO)};
    std::string message;
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t at = format.find("%s", from);
        message.append(format.substr(from, at - from)).append(argument);
        from = at + 2;
    }
    message.append(format.substr(from));
    return {status, message};
}

bool Sync(std::FILE* file)
{
#if defined(__unix__) || defined(__APPLE__)
    return fsync(fileno(file)) == 0;
#else
    (void)file;
    return true;
#endif
}

std::string TemporaryName(const fs::path& target)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(random()));
    return "." + target.filename().string() + suffix;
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
    if (!std::equal(signature.begin(), signature.end(), ProgramFileSignature.begin(), ProgramFileSignature.end()))
        return {TFileStatus::BadSignature, std::string(ProgramFileTexts::BadSignature)};
    ReadProgramFile(file.subspan(signature.size()), slot);
    return {};
}

TFileResult OpenProgramFile(const std::string& path, TEditorSnapshot& slot)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status) || fs::is_directory(status))
        return {TFileStatus::NotExists, std::string(ProgramFileTexts::NotExists)};

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Failure(TFileStatus::OpenFailed, OpenError, path, errno);
    // Only the first 739 bytes count; all of them are read before the slot is touched.
    TProgramFileBytes content{};
    std::size_t size = 0;
    int readError = 0;
    while (size < content.size()) {
        const std::size_t got = std::fread(content.data() + size, 1, content.size() - size, file);
        if (got == 0) {
            if (std::ferror(file))
                readError = errno;
            break;
        }
        size += got;
    }
    std::fclose(file);
    if (readError)
        return Failure(TFileStatus::ReadFailed, ReadError, path, readError);
    return LoadProgramFile(std::span(content).first(size), slot);
}

TFileResult SaveProgramFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code ignored;
    // Replacing a link would cut it: the file it names is the one to replace.
    fs::path target = path;
    if (fs::is_symlink(target, ignored))
        if (fs::path resolved = fs::canonical(target, ignored); !ignored)
            target = resolved;

    // An existing file that could not be written in place is refused as before; the new one
    // takes its permissions.
    std::optional<fs::perms> permissions;
    if (const fs::file_status status = fs::status(target, ignored); fs::exists(status)) {
        std::FILE* probe = std::fopen(target.c_str(), "r+b");
        if (!probe)
            return Failure(TFileStatus::CreateFailed, CreateError, path, errno);
        std::fclose(probe);
        permissions = status.permissions();
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = folder / TemporaryName(target);
        file = std::fopen(temporary.c_str(), "wbx");
        if (!file && errno != EEXIST)
            break;
    }
    if (!file)
        return Failure(TFileStatus::CreateFailed, CreateError, path, errno);

    errno = 0;
    bool failed = std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0 || !Sync(file);
    int error = failed ? errno : 0;
    if (std::fclose(file) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed && permissions)
        fs::permissions(temporary, *permissions, ignored);
    if (!failed && std::rename(temporary.c_str(), target.c_str()) != 0) {
        failed = true;
        error = errno;
    }
    if (failed) {
        fs::remove(temporary, ignored);
        return Failure(TFileStatus::WriteFailed, WriteError, path, error);
    }
    return {};
}

TFileResult SaveProgramFile(const std::string& path, const TEditor& editor)
{
    return SaveProgramFile(path, WriteProgramFile(editor));
}

std::string FileNamePart(std::string_view fileName)
{
    const std::size_t separator = fileName.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? fileName : fileName.substr(separator + 1));
}

}  // namespace Mendrova
