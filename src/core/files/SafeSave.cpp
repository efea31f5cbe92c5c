#include "core/files/SafeSave.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "core/files/Descriptor.h"

namespace Mendrova {

namespace fs = std::filesystem;

namespace {

using TStep = TSaveFailure::TStep;

constexpr int MaxLinks = 40;  // the system's own limit on a chain of links

// The flags a user sets on a file (chattr), which a new file would not have. Those the file
// system keeps for itself (extents, inline data, ...) are not among them.
constexpr int UserFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL | FS_APPEND_FL |
                          FS_NODUMP_FL | FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                          FS_NOCOW_FL | FS_DAX_FL | FS_PROJINHERIT_FL;

TSaveFailure Failed(TStep step, int error, TSaveLeft left) { return {step, error ? error : EIO, left}; }

// Where a name leads: the folder that holds the file at the end of its links, and the file's
// name there, with the status of what the name holds now, if anything.
struct TPlace {
    TDescriptor Folder;
    std::string Name;
    bool Exists = false;
    struct stat Status {};
};

// A link in a sticky folder that everyone may write to is followed only if it is the saver's
// or the folder owner's: anyone else's may have been planted there to lead the save elsewhere.
bool MayFollow(const TPlace& link)
{
    struct stat folder {};
    if (::fstat(link.Folder.Fd(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.Status.st_uid == ::geteuid() || link.Status.st_uid == folder.st_uid;
}

// Follows the links from path, counting them in hops, to the file they end at.
int Resolve(fs::path path, TPlace& place, int& hops)
{
    for (;;) {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        place.Name = path.filename().string();
        // A name that ends in a separator names a folder.
        if (place.Name.empty())
            return EISDIR;
        place.Folder = TDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!place.Folder.IsOpen())
            return errno;
        place.Exists = ::fstatat(place.Folder.Fd(), place.Name.c_str(), &place.Status, AT_SYMLINK_NOFOLLOW) == 0;
        if (!place.Exists)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(place.Status.st_mode))
            return 0;
        if (++hops > MaxLinks)
            return ELOOP;
        if (!MayFollow(place))
            return EACCES;
        char next[PATH_MAX];
        const ssize_t length = ::readlinkat(place.Folder.Fd(), place.Name.c_str(), next, sizeof next);
        if (length < 0)
            return errno;
        if (std::size_t(length) == sizeof next)
            return ENAMETOOLONG;
        // A relative link starts from its own folder; an absolute one replaces the path.
        path = folder / fs::path(std::string(next, std::size_t(length)));
    }
}

// Extended attributes (an access list among them) and the user's flags stay only with the
// file itself: a replacement would lose them, and the group bits of a file with an access list
// are its mask, not its group's rights.
bool CarriesMore(int fd)
{
    const ssize_t names = ::flistxattr(fd, nullptr, 0);
    if (names != 0 && !(names < 0 && errno == ENOTSUP))
        return true;
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & UserFlags) != 0;
}

// A new file renamed over the old one keeps it what it was only when the old one is a plain
// file of one name, the saver's own, that carries nothing the new one would not.
bool Replaceable(int fd, const struct stat& old)
{
    return S_ISREG(old.st_mode) && old.st_nlink == 1 && old.st_uid == ::geteuid() && !CarriesMore(fd);
}

std::string TemporaryName(const std::string& name)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(random()));
    // Cut short, so that any name the folder takes leaves room for the temporary one.
    return "." + name.substr(0, 200) + suffix;
}

enum class TReplace : std::uint8_t {
    Done,
    Refused,  // nothing has changed; an existing file is then written in place
    Failed,   // a write, flush or rename failed; the old file is as it was
};

// The new content goes to a temporary file beside the target, which is renamed over the target
// once all of it is on the disk; it takes the old file's group and rights.
TReplace ReplaceByRename(const TPlace& place, std::span<const std::uint8_t> bytes, const struct stat* old, int& error)
{
    const int folder = place.Folder.Fd();
    std::string temporary;
    TDescriptor file;
    for (int attempt = 0; attempt < 100 && !file.IsOpen(); ++attempt) {
        temporary = TemporaryName(place.Name);
        file = TDescriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.IsOpen() && errno != EEXIST)
            break;
    }
    if (!file.IsOpen()) {
        error = errno;
        return TReplace::Refused;
    }
    const auto giveUp = [&](int reason, TReplace outcome) {
        file.Close();
        ::unlinkat(folder, temporary.c_str(), 0);
        error = reason;
        return outcome;
    };

    if (old) {
        struct stat made {};
        if (::fstat(file.Fd(), &made) != 0)
            return giveUp(errno, TReplace::Refused);
        // The folder gives its new files more than the old one had: a default access list, say.
        if (::flistxattr(file.Fd(), nullptr, 0) > 0)
            return giveUp(EPERM, TReplace::Refused);
        // A new file takes the saver's group (or the folder's); the old group stays only if the
        // saver may give it.
        if (made.st_gid != old->st_gid && ::fchown(file.Fd(), uid_t(-1), old->st_gid) != 0)
            return giveUp(errno, TReplace::Refused);
        if (::fchmod(file.Fd(), old->st_mode & 07777) != 0)
            return giveUp(errno, TReplace::Refused);
    }
    std::size_t written = 0;
    int reason = WriteAll(file.Fd(), bytes, written);
    if (!reason && ::fsync(file.Fd()) != 0)
        reason = errno;
    if (const int closing = file.Close(); !reason)
        reason = closing;
    if (reason)
        return giveUp(reason, TReplace::Failed);
    if (::renameat(folder, temporary.c_str(), folder, place.Name.c_str()) != 0)
        return giveUp(errno, old ? TReplace::Refused : TReplace::Failed);
    return TReplace::Done;
}

// Puts the old head back over the part of it a failed save changed, and the old length, which
// the save never cut below.
bool PutBack(int fd, std::span<const std::uint8_t> head, std::size_t changed, off_t length)
{
    std::size_t written = 0;
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, head.first(std::min(changed, head.size())), written) == 0 &&
           ::ftruncate(fd, length) == 0 && ::fsync(fd) == 0;
}

// The new content goes into the file itself, which keeps its names, owner, group, rights and
// all it carries. It goes over the head of the file while the old tail still stands behind it,
// and is made durable; only then is the length cut. So memory holds just the head it overwrites,
// to put back should a step fail before the cut, and a failure at each step leaves:
//   reading the head       nothing written: the file as it was;
//   writing the new head   the bytes it changed put back, and the length: as it was;
//   flushing it            the head put back: as it was;
//   cutting the old tail   the head put back: as it was;
//   flushing the cut       the tail is gone for good: the whole new content, not confirmed.
// Should the system go down between the flush and the cut, the file holds the new content and
// the old tail after it, which a reader of the 739-byte format never reads. A file the saver
// may write but not read has no head to keep: a failed write may leave part of it new. A pipe
// or a device takes the bytes as they come.
std::optional<TSaveFailure> WriteInPlace(TDescriptor& file, const struct stat& old, bool readable,
                                         std::span<const std::uint8_t> bytes)
{
    const int fd = file.Fd();
    std::size_t written = 0;
    if (!S_ISREG(old.st_mode)) {
        int error = WriteAll(fd, bytes, written);
        if (const int closing = file.Close(); !error)
            error = closing;
        if (error)
            return Failed(TStep::Write, error, written ? TSaveLeft::Unknown : TSaveLeft::AsItWas);
        return std::nullopt;
    }

    std::vector<std::uint8_t> head;
    if (readable) {
        if (const int error = ReadAll(fd, head, bytes.size()))
            return Failed(TStep::Read, error, TSaveLeft::AsItWas);
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return Failed(TStep::Write, errno, TSaveLeft::AsItWas);
    }
    const auto putBack = [&](int error, std::size_t changed) {
        const bool back = readable && PutBack(fd, head, changed, old.st_size);
        return Failed(TStep::Write, error, back ? TSaveLeft::AsItWas : TSaveLeft::Unknown);
    };
    if (const int error = WriteAll(fd, bytes, written))
        return putBack(error, written);
    if (::fsync(fd) != 0)
        return putBack(errno, bytes.size());
    if (old.st_size > off_t(bytes.size())) {
        if (::ftruncate(fd, off_t(bytes.size())) != 0)
            return putBack(errno, bytes.size());
        if (::fsync(fd) != 0)
            return Failed(TStep::Write, errno, TSaveLeft::NewContent);
    }
    if (const int error = file.Close())
        return Failed(TStep::Write, error, TSaveLeft::NewContent);
    return std::nullopt;
}

// A new file appears whole or not at all.
std::optional<TSaveFailure> SaveNew(const TPlace& place, std::span<const std::uint8_t> bytes)
{
    int error = 0;
    switch (ReplaceByRename(place, bytes, nullptr, error)) {
    case TReplace::Done:
        return std::nullopt;
    case TReplace::Refused:
        return Failed(TStep::Create, error, TSaveLeft::NoFile);
    case TReplace::Failed:
        break;
    }
    return Failed(TStep::Write, error, TSaveLeft::NoFile);
}

// The name's file opened for the save, without following a link: one swapped in since the name
// was resolved makes this fail with ELOOP.
TDescriptor OpenExisting(const TPlace& place, bool& readable)
{
    const auto open = [&](int access) {
        return TDescriptor(::openat(place.Folder.Fd(), place.Name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    };
    // A pipe or a device is only written to; opened for reading too, a pipe would wait for no
    // reader.
    readable = S_ISREG(place.Status.st_mode);
    TDescriptor file = open(readable ? O_RDWR : O_WRONLY);
    // A file the saver may write but not read.
    if (!file.IsOpen() && readable && errno == EACCES) {
        readable = false;
        file = open(O_WRONLY);
    }
    return file;
}

}  // namespace

std::optional<TSaveFailure> SaveFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    for (int hops = 0;;) {
        TPlace place;
        if (const int error = Resolve(path, place, hops))
            return Failed(TStep::Create, error, place.Exists ? TSaveLeft::AsItWas : TSaveLeft::NoFile);

        if (!place.Exists)
            return SaveNew(place, bytes);

        bool readable = false;
        TDescriptor file = OpenExisting(place, readable);
        struct stat old {};
        const bool opened = file.IsOpen() && ::fstat(file.Fd(), &old) == 0;
        // What the name holds changed after it was resolved: resolve it again.
        if ((opened && S_ISREG(old.st_mode) != S_ISREG(place.Status.st_mode)) || (!opened && errno == ELOOP)) {
            if (++hops > MaxLinks)
                return Failed(TStep::Create, ELOOP, TSaveLeft::AsItWas);
            continue;
        }
        if (!opened)
            return Failed(TStep::Create, errno, TSaveLeft::AsItWas);

        if (Replaceable(file.Fd(), old)) {
            int error = 0;
            switch (ReplaceByRename(place, bytes, &old, error)) {
            case TReplace::Done:
                return std::nullopt;
            case TReplace::Failed:
                return Failed(TStep::Write, error, TSaveLeft::AsItWas);
            case TReplace::Refused:
                break;
            }
        }
        return WriteInPlace(file, old, readable, bytes);
    }
}

}  // namespace Mendrova
