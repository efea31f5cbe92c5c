#include "core/files/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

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

// Ours, for a name that holds no regular file: the system has no reason of its own for it.
constexpr std::string_view NotRegularFile = "Not a regular file";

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
        const std::size_t at = format.find("%s", from);
        message.append(format.substr(from, at - from)).append(argument);
        from = at + 2;
    }
    message.append(format.substr(from));
    return {status, message};
}

TFileResult Failure(TFileStatus status, std::string_view format, const std::string& path, int error)
{
    // Single-threaded callers: strerror's buffer is safe here.
    return Failure(status, format, path, std::strerror(error ? error : EIO));
}

// A file descriptor, closed when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Fd() const { return FFd; }
    // The system's error number, 0 when the close worked.
    int Close()
    {
        const int fd = std::exchange(FFd, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int FFd;
};

// The helpers below return the system's error number, 0 when all went well.

// From where the descriptor stands to the end of the file, or until there are limit bytes.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t limit = SIZE_MAX)
{
    bytes.clear();
    while (bytes.size() < limit) {
        const std::size_t at = bytes.size();
        bytes.resize(std::min(limit, std::max<std::size_t>(2 * at, 4096)));
        const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
        const int error = errno;
        bytes.resize(at + std::size_t(std::max<ssize_t>(got, 0)));
        if (got < 0 && error != EINTR)
            return error;
        if (got == 0)
            break;
    }
    return 0;
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& written)
{
    written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : EIO;
        written += std::size_t(put);
    }
    return 0;
}

// The file a chain of links ends at, which need not exist yet: a save through a link writes
// there, and the link stays.
int FollowLinks(fs::path& target)
{
    for (int hop = 0; hop < 40; ++hop) {  // the system's own limit
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)))
            return 0;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return error.value();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return ELOOP;
}

// A new file renamed over the old one keeps it what it was only when the old one is a plain
// file of one name, the saver's own, that the saver may write. Its group and permissions go to
// the new file before the rename.
bool Replaceable(const fs::path& target, const struct stat& old)
{
    return S_ISREG(old.st_mode) && old.st_nlink == 1 && old.st_uid == ::geteuid() &&
           ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string TemporaryName(const fs::path& target)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(random()));
    // Cut short, so that any name the folder takes leaves room for the temporary one.
    return "." + target.filename().string().substr(0, 200) + suffix;
}

enum class TReplace : std::uint8_t {
    Done,
    Refused,  // nothing has changed; an existing file is then written in place
    Failed,   // a write, flush or rename failed; the old file is as it was
};

// The new content goes to a temporary file beside the target, which is renamed over the target
// once all of it is on the disk. The temporary file never outlives the call.
TReplace ReplaceByRename(const fs::path& target, std::span<const std::uint8_t> bytes, const struct stat* old, int& error)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = errno;
        return TReplace::Refused;
    }
    TDescriptor file(fd);
    const auto giveUp = [&](int reason, TReplace outcome) {
        file.Close();
        ::unlink(temporary.c_str());
        error = reason;
        return outcome;
    };

    if (old) {
        struct stat made {};
        if (::fstat(fd, &made) != 0)
            return giveUp(errno, TReplace::Refused);
        // A new file takes the saver's group (or the folder's); the old group stays only if the
        // saver may give it.
        if (made.st_gid != old->st_gid && ::fchown(fd, uid_t(-1), old->st_gid) != 0)
            return giveUp(errno, TReplace::Refused);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return giveUp(errno, TReplace::Refused);
    }
    std::size_t written = 0;
    int reason = WriteAll(fd, bytes, written);
    if (!reason && ::fsync(fd) != 0)
        reason = errno;
    if (const int closing = file.Close(); !reason)
        reason = closing;
    if (reason)
        return giveUp(reason, TReplace::Failed);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return giveUp(errno, old ? TReplace::Refused : TReplace::Failed);
    return TReplace::Done;
}

// Puts the old bytes back over the part a failed save changed, and the old length, as far as
// the system lets.
void PutBack(int fd, std::span<const std::uint8_t> old, std::size_t changed)
{
    std::size_t written = 0;
    if (::lseek(fd, 0, SEEK_SET) == 0)
        WriteAll(fd, old.first(std::min(changed, old.size())), written);
    if (::ftruncate(fd, off_t(old.size())) == 0)
        ::fsync(fd);
}

// The new content goes into the existing file itself, which keeps its names, owner, group and
// place. The old bytes are read first, so that a save that fails half-way can put them back. A
// pipe or a device takes the bytes as they come, without waiting for a reader.
TFileResult WriteInPlace(const std::string& path, const fs::path& target, const struct stat& old,
                         std::span<const std::uint8_t> bytes)
{
    const bool regular = S_ISREG(old.st_mode);
    int fd = ::open(target.c_str(), (regular ? O_RDWR : O_WRONLY) | O_NONBLOCK | O_CLOEXEC);
    const bool readable = regular && fd >= 0;
    // A file the saver may write but not read: there will be nothing to put back.
    if (fd < 0 && regular && errno == EACCES)
        fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failure(TFileStatus::CreateFailed, CreateError, path, errno);
    TDescriptor file(fd);

    std::vector<std::uint8_t> oldBytes;
    if (readable) {
        if (const int error = ReadAll(fd, oldBytes))
            return Failure(TFileStatus::ReadFailed, ReadError, path, error);
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return Failure(TFileStatus::WriteFailed, WriteError, path, errno);
    }
    std::size_t written = 0;
    int error = WriteAll(fd, bytes, written);
    if (regular) {
        if (!error && ::ftruncate(fd, off_t(bytes.size())) != 0)
            error = errno;
        if (!error && ::fsync(fd) != 0)
            error = errno;
        if (error && readable)
            PutBack(fd, oldBytes, written);
    }
    if (const int closing = file.Close(); !error)
        error = closing;
    if (error)
        return Failure(TFileStatus::WriteFailed, WriteError, path, error);
    return {};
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
    // A folder counts as no file at all.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return {TFileStatus::NotExists, std::string(ProgramFileTexts::NotExists)};
    // A pipe or a device may never deliver its bytes, or never stop: it is not even opened.
    if (!S_ISREG(info.st_mode))
        return Failure(TFileStatus::OpenFailed, OpenError, path, NotRegularFile);
    // Should the name have become a pipe since, the open does not wait for a writer.
    TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0)
        return Failure(TFileStatus::OpenFailed, OpenError, path, errno);
    if (!S_ISREG(info.st_mode))
        return Failure(TFileStatus::OpenFailed, OpenError, path, NotRegularFile);
    // Only the first 739 bytes count; all of them are read before the slot is touched.
    std::vector<std::uint8_t> content;
    if (const int error = ReadAll(file.Fd(), content, ProgramFileSize))
        return Failure(TFileStatus::ReadFailed, ReadError, path, error);
    return LoadProgramFile(content, slot);
}

TFileResult SaveProgramFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    fs::path target = path;
    if (const int error = FollowLinks(target))
        return Failure(TFileStatus::CreateFailed, CreateError, path, error);
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return Failure(TFileStatus::CreateFailed, CreateError, path, errno);

    // A new file appears whole or not at all; so does a replaced one where the rename keeps it
    // what it was.
    if (!exists || Replaceable(target, old)) {
        int error = 0;
        switch (ReplaceByRename(target, bytes, exists ? &old : nullptr, error)) {
        case TReplace::Done:
            return {};
        case TReplace::Failed:
            return Failure(TFileStatus::WriteFailed, WriteError, path, error);
        case TReplace::Refused:
            if (!exists)
                return Failure(TFileStatus::CreateFailed, CreateError, path, error);
            break;
        }
    }
    return WriteInPlace(path, target, old, bytes);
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
