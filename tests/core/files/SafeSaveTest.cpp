// Saves over everything a name can hold, as the saver meets it: other users' files and links,
// folders that refuse new entries, access lists, flags, pipes, and disks that fail at each step.

#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/SafeSave.h"
#include "tests/core/files/AccessList.h"
#include "tests/core/files/NamedPipe.h"
#include "tests/core/files/OnDisk.h"
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/files/RootRights.h"
#include "tests/core/files/SystemCalls.h"

namespace Mendrova {

// For the messages of failed expectations.
void PrintTo(const TSaveFailure& failure, std::ostream* out)
{
    *out << "{step " << int(failure.Step) << ", " << std::strerror(failure.Error) << ", left " << int(failure.Left) << "}";
}

namespace {

using Testing::AccessList;
using Testing::Contents;
using Testing::PutFile;
using Testing::RunAsRoot;
using Testing::StatOf;
using Testing::TBytes;
using Testing::TFileFlag;
using Testing::TNamedPipe;
using Testing::TWithoutRights;
namespace fs = std::filesystem;
using TStep = TSaveFailure::TStep;

// The new content: no byte of it is an 'o', the filler of the old files.
TBytes NewContent()
{
    TBytes bytes(739);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t('A' + i % 26);
    return bytes;
}

// ---- Other users, groups, access lists and flags -------------------------------------------------

std::vector<gid_t> SaversGroups()
{
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(std::size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    return groups;
}

// A group the saver may give a file it owns, other than the one its new files take.
std::optional<gid_t> SecondGroup()
{
    if (RunAsRoot())
        return 65534;
    for (const gid_t group : SaversGroups())
        if (group != ::getegid())
            return group;
    return std::nullopt;
}

// A group the saver is not in.
gid_t ForeignGroup()
{
    const std::vector<gid_t> groups = SaversGroups();
    gid_t group = 65534;
    while (group == ::getegid() || std::find(groups.begin(), groups.end(), group) != groups.end())
        --group;
    return group;
}

// Two users other than the saver.
constexpr uid_t OtherUser = 12345;
constexpr uid_t FolderOwner = 12346;

// What a file carries beyond its bytes and its status: every extended attribute, the access list
// among them, by name, and its flags.
struct TCarried {
    std::map<std::string, std::string> Attributes;
    int Flags = 0;
    friend bool operator==(const TCarried&, const TCarried&) = default;
};

TCarried CarriedBy(const fs::path& file)
{
    TCarried carried;
    std::string names(std::size_t(std::max<ssize_t>(::llistxattr(file.c_str(), nullptr, 0), 0)), '\0');
    names.resize(std::size_t(std::max<ssize_t>(::llistxattr(file.c_str(), names.data(), names.size()), 0)));
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        std::string value(std::size_t(std::max<ssize_t>(::lgetxattr(file.c_str(), name, nullptr, 0), 0)), '\0');
        value.resize(std::size_t(std::max<ssize_t>(::lgetxattr(file.c_str(), name, value.data(), value.size()), 0)));
        carried.Attributes[name] = value;
    }
    if (const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
        ::ioctl(fd, FS_IOC_GETFLAGS, &carried.Flags);
        ::close(fd);
    }
    return carried;
}

// ---- Scenes ----------------------------------------------------------------------------------------

// A case set up for a save: the name saved to, the file that must then hold the content, and
// what must last while the save runs.
struct TScene {
    fs::path Saved, Target;
    std::vector<fs::path> OtherNames;  // further names of the target
    std::unique_ptr<TWithoutRights> Rights;
    std::unique_ptr<TFileFlag> Flag;
    std::string Skip;  // why the case cannot be set up in this run

    TScene& At(const fs::path& file)
    {
        Saved = Target = file;
        return *this;
    }
    // Each of these does nothing in a case already skipped.
    TScene&& Without(std::initializer_list<int> rights)
    {
        if (Skip.empty()) {
            Rights = std::make_unique<TWithoutRights>(rights);
            Skip = Rights->Problem();
        }
        return std::move(*this);
    }
    TScene&& Flagged(const fs::path& path, int flag)
    {
        if (Skip.empty() && !RunAsRoot() && (flag & (FS_IMMUTABLE_FL | FS_APPEND_FL))) {
            Skip = "only root can set the flag that makes a file or folder immutable or append-only";
        } else if (Skip.empty()) {
            Flag = std::make_unique<TFileFlag>(path.string(), flag);
            Skip = Flag->Problem();
        }
        return std::move(*this);
    }
    TScene&& Attribute(const fs::path& path, const char* name, const std::string& value)
    {
        if (Skip.empty() && ::lsetxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
            Skip = std::string("the file system keeps no ") + name + ": " + std::strerror(errno);
        return std::move(*this);
    }
    // Root has its rights again; the flag is gone.
    void Release()
    {
        Rights.reset();
        Flag.reset();
    }
    TScene&& OnlyAsRoot(const char* why)
    {
        if (Skip.empty() && !RunAsRoot())
            Skip = why;
        return std::move(*this);
    }
    // The path belongs to the user from now on (a link itself, not what it leads to).
    TScene&& OwnedBy(const fs::path& path, uid_t user)
    {
        OnlyAsRoot("only root can give a file or a link to another user");
        if (Skip.empty()) {
            EXPECT_EQ(::lchown(path.c_str(), user, gid_t(-1)), 0) << path;
        }
        return std::move(*this);
    }
};

TScene OneFile(const fs::path& file)
{
    TScene scene;
    scene.At(PutFile(file));
    return scene;
}

// A folder that takes no new entry, holding a writable file.
TScene LockedFolder(const fs::path& folder)
{
    fs::create_directory(folder / "locked");
    TScene scene = OneFile(folder / "locked" / "robot.dat");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return scene.Without({CAP_DAC_OVERRIDE});
}

TScene SecondName(const fs::path& folder)
{
    TScene scene = OneFile(folder / "robot.dat");
    fs::create_hard_link(scene.Target, folder / "other.dat");
    scene.OtherNames = {folder / "other.dat"};
    return scene;
}

// A user's private file, "mine/precious.txt", and in a folder of the given rights, "shared",
// a link "prog.dat" to it that belongs to the given user; the folder belongs to its owner. As
// /tmp is, with the rights 01777.
TScene LinkIntoPrivateFile(const fs::path& folder, fs::perms shared, uid_t linkOwner, uid_t folderOwner)
{
    fs::create_directory(folder / "mine");
    TScene scene;
    scene.Target = PutFile(folder / "mine" / "precious.txt");
    fs::permissions(scene.Target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(folder / "shared");
    fs::permissions(folder / "shared", shared);
    fs::create_symlink("../mine/precious.txt", scene.Saved = folder / "shared" / "prog.dat");
    return scene.OwnedBy(folder / "shared", folderOwner).OwnedBy(scene.Saved, linkOwner);
}

constexpr fs::perms Sticky = fs::perms::all | fs::perms::sticky_bit;  // as /tmp

// A table's case set up before its test runs, or skipped with the reason; what lasts while the
// save runs goes before the folder does.
template <typename TCase>
class TSaveScene : public Testing::TOnDisk, public testing::WithParamInterface<TCase> {
protected:
    void SetUp() override
    {
        TOnDisk::SetUp();
        Scene = this->GetParam().Arrange(Folder);
        if (!Scene.Skip.empty())
            GTEST_SKIP() << Scene.Skip;
    }
    void TearDown() override
    {
        Scene.Release();
        TOnDisk::TearDown();
    }

    TScene Scene;
};

// The test of a case is named by the case.
template <typename TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    return info.param.Name;
}

// ---- Saves that work -------------------------------------------------------------------------------

// How a save must go: replacing the file by a new one, writing into it, or making it.
enum class TWay : std::uint8_t { Replaced, InPlace, Created };

struct TSaveCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    TWay Way;
};

void PrintTo(const TSaveCase& c, std::ostream* out) { *out << c.Name; }

class SafeSave : public TSaveScene<TSaveCase> {};

const std::string LongName = std::string(246, 'r') + ".dat";

const TSaveCase SaveCases[] = {
    {"OwnFileOfOneName",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         return scene;
     },
     TWay::Replaced},
    {"FileWithASecondName", SecondName, TWay::InPlace},
    {"FileInAFolderWithoutWritePermission", LockedFolder, TWay::InPlace},
    {"FileInAnImmutableFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "frozen");
         return OneFile(folder / "frozen" / "robot.dat").Flagged(folder / "frozen", FS_IMMUTABLE_FL);
     },
     TWay::InPlace},
    {"FileOfAnotherUserInTheSaversGroup",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::group_write, fs::perm_options::add);
         if (RunAsRoot()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), 65534, ::getegid()), 0);
         }
         return scene.OnlyAsRoot("only root can give a file to another user");
     },
     TWay::InPlace},
    {"OwnFileInAnotherOfTheSaversGroups",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         if (const std::optional<gid_t> group = SecondGroup()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), uid_t(-1), *group), 0);
         } else {
             scene.Skip = "the user running the tests is in no second group";
         }
         return scene;
     },
     TWay::Replaced},
    {"OwnFileInAGroupTheSaverCannotGive",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         if (RunAsRoot()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), uid_t(-1), ForeignGroup()), 0);
         }
         return scene.OnlyAsRoot("only root can keep a file in a group it is not in").Without({CAP_CHOWN});
     },
     TWay::InPlace},
    // The group may read; another user may read and write. The mode's group bits show the mask.
    {"FileWithAnAccessList",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Attribute(scene.Target, "system.posix_acl_access", AccessList(6, OtherUser, 6, 4, 6));
     },
     TWay::InPlace},
    {"FileWithAnExtendedAttribute",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Attribute(scene.Target, "user.note", "for the Tuesday class");
     },
     TWay::InPlace},
    {"FileMarkedNotToBeDumped",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Flagged(scene.Target, FS_NODUMP_FL);
     },
     TWay::InPlace},
    // A new file there would take an access list the old one does not have.
    {"OwnFileInAFolderWithADefaultAccessList",
     [](const fs::path& folder) {
         fs::create_directory(folder / "class");
         TScene scene = OneFile(folder / "class" / "robot.dat");
         return scene.Attribute(folder / "class", "system.posix_acl_default", AccessList(7, OtherUser, 6, 5, 7));
     },
     TWay::InPlace},
    {"ChainOfLinksIntoAnotherFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         TScene scene;
         scene.Target = PutFile(folder / "sub" / "real.dat");
         fs::create_symlink("real.dat", folder / "sub" / "link.dat");
         fs::create_symlink("sub/link.dat", scene.Saved = folder / "robot.dat");
         return scene;
     },
     TWay::Replaced},
    // Links the system itself follows for the saver, whatever the machine's setting.
    {"SaversOwnLinkInAStickyFolderEveryoneWrites",
     [](const fs::path& folder) { return LinkIntoPrivateFile(folder, Sticky, ::geteuid(), FolderOwner); },
     TWay::Replaced},
    {"FolderOwnersLinkInAStickyFolderEveryoneWrites",
     [](const fs::path& folder) { return LinkIntoPrivateFile(folder, Sticky, FolderOwner, FolderOwner); },
     TWay::Replaced},
    {"AnotherUsersLinkInAStickyFolderOnlyItsOwnerWrites",
     [](const fs::path& folder) {
         return LinkIntoPrivateFile(folder, fs::perms::owner_all | fs::perms::sticky_bit, OtherUser, FolderOwner);
     },
     TWay::Replaced},
    {"AnotherUsersLinkInAFolderEveryoneWritesWithoutTheStickyBit",
     [](const fs::path& folder) { return LinkIntoPrivateFile(folder, fs::perms::all, OtherUser, FolderOwner); },
     TWay::Replaced},
    {"DanglingLink",
     [](const fs::path& folder) {
         TScene scene;
         scene.Target = folder / "real.dat";
         fs::create_symlink("real.dat", scene.Saved = folder / "robot.dat");
         return scene;
     },
     TWay::Created},
    {"NewFile", [](const fs::path& folder) { return std::move(TScene().At(folder / "robot.dat")); }, TWay::Created},
    {"NewFileOfALongName", [](const fs::path& folder) { return std::move(TScene().At(folder / LongName)); }, TWay::Created},
    {"FileOfALongName", [](const fs::path& folder) { return OneFile(folder / LongName); }, TWay::Replaced},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeSave, testing::ValuesIn(SaveCases), CaseName<TSaveCase>);

TEST_P(SafeSave, KeepsTheFileWhatItWas)
{
    const TBytes saved = NewContent();
    const bool existed = GetParam().Way != TWay::Created;
    struct stat before {};
    TCarried carried;
    if (existed) {
        before = StatOf(Scene.Target);
        carried = CarriedBy(Scene.Target);
    }
    const std::optional<fs::path> link =
        fs::is_symlink(Scene.Saved) ? std::optional(fs::read_symlink(Scene.Saved)) : std::nullopt;
    std::vector<std::string> names = Names();
    if (!existed)
        names.push_back(Scene.Target.lexically_relative(Folder).string());
    std::sort(names.begin(), names.end());

    const std::optional<TSaveFailure> failure = SaveFile(Scene.Saved.string(), saved);
    const TCarried carriedAfter = existed ? CarriedBy(Scene.Target) : TCarried{};
    Scene.Release();

    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(Contents(Scene.Target), saved);
    const struct stat after = StatOf(Scene.Target);
    for (const fs::path& other : Scene.OtherNames) {
        EXPECT_EQ(Contents(other), saved) << other;
        EXPECT_EQ(StatOf(other).st_ino, after.st_ino) << other;
    }
    if (existed) {
        EXPECT_EQ(after.st_ino != before.st_ino, GetParam().Way == TWay::Replaced);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_TRUE(carriedAfter == carried) << "attributes or flags were lost or added";
    } else {
        EXPECT_TRUE(S_ISREG(after.st_mode));
    }
    if (link) {
        EXPECT_TRUE(fs::is_symlink(Scene.Saved));
        EXPECT_EQ(fs::read_symlink(Scene.Saved), *link);
    }
    // Nothing else came, and no temporary file stayed.
    EXPECT_EQ(Names(), names);
}

// ---- Saves refused before anything is written -----------------------------------------------------

struct TRefusedCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    TSaveFailure Failure;
};

void PrintTo(const TRefusedCase& c, std::ostream* out) { *out << c.Name; }

class SafeSaveRefused : public TSaveScene<TRefusedCase> {};

const TRefusedCase RefusedCases[] = {
    {"ReadOnlyFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::owner_read | fs::perms::group_read);
         return scene.Without({CAP_DAC_OVERRIDE});
     },
     {TStep::Create, EACCES, TSaveLeft::AsItWas}},
    {"ImmutableFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Flagged(scene.Target, FS_IMMUTABLE_FL);
     },
     {TStep::Create, EPERM, TSaveLeft::AsItWas}},
    {"AppendOnlyFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Flagged(scene.Target, FS_APPEND_FL);
     },
     {TStep::Create, EPERM, TSaveLeft::AsItWas}},
    {"LinksInALoop",
     [](const fs::path& folder) {
         fs::create_symlink("b.dat", folder / "a.dat");
         fs::create_symlink("a.dat", folder / "b.dat");
         TScene scene;
         scene.At(folder / "a.dat");
         return scene;
     },
     {TStep::Create, ELOOP, TSaveLeft::AsItWas}},
    // Planted by another user where everyone may make links: the system would not follow it.
    {"AnotherUsersLinkInAStickyFolderEveryoneWrites",
     [](const fs::path& folder) { return LinkIntoPrivateFile(folder, Sticky, OtherUser, FolderOwner); },
     {TStep::Create, EACCES, TSaveLeft::AsItWas}},
    {"AnotherUsersLinkInTheSaversStickyFolderEveryoneWrites",
     [](const fs::path& folder) { return LinkIntoPrivateFile(folder, Sticky, OtherUser, ::geteuid()); },
     {TStep::Create, EACCES, TSaveLeft::AsItWas}},
    {"SaversLinkToAnotherUsersLinkInAStickyFolderEveryoneWrites",
     [](const fs::path& folder) {
         TScene scene = LinkIntoPrivateFile(folder, Sticky, OtherUser, FolderOwner);
         fs::create_symlink("shared/prog.dat", scene.Saved = folder / "robot.dat");
         return scene;
     },
     {TStep::Create, EACCES, TSaveLeft::AsItWas}},
    {"AnotherUsersDanglingLinkInAStickyFolderEveryoneWrites",
     [](const fs::path& folder) {
         TScene scene = LinkIntoPrivateFile(folder, Sticky, OtherUser, FolderOwner);
         fs::remove(scene.Target);
         scene.Target = scene.Saved;
         return scene;
     },
     {TStep::Create, EACCES, TSaveLeft::AsItWas}},
    {"FileWhoseOldBytesCannotBeRead",
     [](const fs::path&) {
         // Our own memory from address 0, which is never mapped: it opens, and every read fails.
         TScene scene;
         scene.At("/proc/self/mem");
         return scene;
     },
     {TStep::Read, EIO, TSaveLeft::AsItWas}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveRefused, testing::ValuesIn(RefusedCases), CaseName<TRefusedCase>);

TEST_P(SafeSaveRefused, LeavesTheFileAsItWas)
{
    const bool ours = Scene.Target.string().starts_with(Folder.string());
    const TBytes old = ours ? Contents(Scene.Target) : TBytes{};
    const struct stat before = StatOf(Scene.Target);
    const std::vector<std::string> names = Names();

    const std::optional<TSaveFailure> failure = SaveFile(Scene.Saved.string(), NewContent());
    Scene.Release();

    EXPECT_EQ(failure, GetParam().Failure);
    const struct stat after = StatOf(Scene.Target);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (ours) {
        EXPECT_EQ(Contents(Scene.Target), old);
    }
    EXPECT_EQ(Names(), names);
}

// ---- Saves that fail on the way -------------------------------------------------------------------

// A disk that fails at one step of the save: the file is as it was, or where the old tail is
// already gone, the whole new content.
struct TFailedCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    std::size_t OldSize;  // 0: no file before
    std::function<std::unique_ptr<Testing::TFailingCall>()> Fault;
    TSaveFailure Failure;
};

void PrintTo(const TFailedCase& c, std::ostream* out) { *out << c.Name; }

class SafeSaveFailed : public TSaveScene<TFailedCase> {};

std::function<std::unique_ptr<Testing::TFailingCall>()> Failing(Testing::TCall call, int nth)
{
    return [=] { return std::make_unique<Testing::TFailingCall>(call, nth, EIO); };
}

TScene NewFile(const fs::path& folder) { return std::move(TScene().At(folder / "robot.dat")); }
TScene OwnFile(const fs::path& folder) { return OneFile(folder / "robot.dat"); }

using Testing::TCall;

const TFailedCase FailedCases[] = {
    // In place: the head, its flush, the cut, the cut's flush.
    {"WritingTheHead", SecondName, 2000, Failing(TCall::Write, 1), {TStep::Write, EIO, TSaveLeft::AsItWas}},
    {"FlushingTheHead", SecondName, 2000, Failing(TCall::Flush, 1), {TStep::Write, EIO, TSaveLeft::AsItWas}},
    {"CuttingTheOldTail", SecondName, 2000, Failing(TCall::Truncate, 1), {TStep::Write, EIO, TSaveLeft::AsItWas}},
    {"FlushingTheCut", SecondName, 2000, Failing(TCall::Flush, 2), {TStep::Write, EIO, TSaveLeft::NewContent}},
    {"FlushingTheWholeOfAShorterFile", SecondName, 50, Failing(TCall::Flush, 1), {TStep::Write, EIO, TSaveLeft::AsItWas}},
    // The head went 100 bytes of the way (a second write finds the file-size limit), and the write
    // that puts them back fails.
    {"PuttingTheHeadBack", SecondName, 2000, Failing(TCall::Write, 3), {TStep::Write, EFBIG, TSaveLeft::Unknown}},
    // By rename: the temporary file's flush.
    {"FlushingTheReplacement", OwnFile, 2000, Failing(TCall::Flush, 1), {TStep::Write, EIO, TSaveLeft::AsItWas}},
    {"FlushingANewFile", NewFile, 0, Failing(TCall::Flush, 1), {TStep::Write, EIO, TSaveLeft::NoFile}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveFailed, testing::ValuesIn(FailedCases), CaseName<TFailedCase>);

TBytes OldContent(std::size_t size)
{
    TBytes old(size);
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = std::uint8_t('a' + i % 26);
    return old;
}

TEST_P(SafeSaveFailed, LeavesTheOldFileOrTheWholeNewOne)
{
    const TBytes old = OldContent(GetParam().OldSize);
    if (!old.empty())
        PutFile(Scene.Target, old);
    const std::vector<std::string> names = Names();

    std::optional<TSaveFailure> failure;
    {
        // Writes past 100 bytes fail, so that the head goes only part of the way.
        const Testing::TLimit limit(RLIMIT_FSIZE, GetParam().Failure.Left == TSaveLeft::Unknown ? 100 : RLIM_INFINITY);
        const auto fault = GetParam().Fault();
        failure = SaveFile(Scene.Saved.string(), NewContent());
        EXPECT_TRUE(fault->Failed()) << "the save never made the call that was to fail";
    }
    Scene.Release();

    EXPECT_EQ(failure, GetParam().Failure);
    switch (GetParam().Failure.Left) {
    case TSaveLeft::AsItWas:
        EXPECT_EQ(Contents(Scene.Target), old);
        break;
    case TSaveLeft::NewContent:
        EXPECT_EQ(Contents(Scene.Target), NewContent());
        break;
    case TSaveLeft::Unknown: {
        // The new head as far as it went, the old bytes after it.
        TBytes mixed = old;
        std::copy_n(NewContent().begin(), 100, mixed.begin());
        EXPECT_EQ(Contents(Scene.Target), mixed);
        break;
    }
    case TSaveLeft::NoFile:
        EXPECT_FALSE(fs::exists(Scene.Target));
        break;
    }
    for (const fs::path& other : Scene.OtherNames)
        EXPECT_EQ(Contents(other), Contents(Scene.Target)) << other;
    EXPECT_EQ(Names(), names);
}

// A write that stops half-way, as on a disk that fills up, and as a user's file-size limit makes
// it: the old bytes come back, and the signal of the limit does not end the program.
struct THalfWayCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    std::size_t OldSize;  // 0: no file before
};

void PrintTo(const THalfWayCase& c, std::ostream* out) { *out << c.Name; }

class SafeSaveHalfWay : public TSaveScene<THalfWayCase> {};

const THalfWayCase HalfWayCases[] = {
    {"LongerFileWithASecondName", SecondName, 1000},
    {"ShorterFileWithASecondName", SecondName, 50},
    {"FileInAFolderWithoutWritePermission", LockedFolder, 1000},
    {"OwnFileOfOneName", OwnFile, 1000},
    {"NewFile", NewFile, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveHalfWay, testing::ValuesIn(HalfWayCases), CaseName<THalfWayCase>);

TEST_P(SafeSaveHalfWay, PutsTheOldBytesBack)
{
    const TBytes old = OldContent(GetParam().OldSize);
    if (!old.empty())
        PutFile(Scene.Target, old);
    const std::vector<std::string> names = Names();

    std::optional<TSaveFailure> failure;
    {
        // Writes stop after 100 bytes.
        const Testing::TLimit limit(RLIMIT_FSIZE, 100);
        failure = SaveFile(Scene.Saved.string(), NewContent());
    }
    Scene.Release();

    EXPECT_EQ(failure, (TSaveFailure{TStep::Write, EFBIG, old.empty() ? TSaveLeft::NoFile : TSaveLeft::AsItWas}));
    if (!old.empty()) {
        EXPECT_EQ(Contents(Scene.Target), old);
    }
    for (const fs::path& other : Scene.OtherNames)
        EXPECT_EQ(Contents(other), old) << other;
    EXPECT_EQ(Names(), names);
}

// ---- What a save in place reads, and pipes ---------------------------------------------------------

class SafeSaveOnDisk : public Testing::TOnDisk {};

TEST_F(SafeSaveOnDisk, InPlaceReadsOnlyTheBytesItOverwrites)
{
    // Sixteen megabytes, most of them a hole, under two names.
    const fs::path file = PutFile(Folder / "robot.dat");
    fs::resize_file(file, 16u << 20);
    fs::create_hard_link(file, Folder / "other.dat");

    const Testing::TBytesRead read;
    EXPECT_EQ(SaveFile(file.string(), NewContent()), std::nullopt);
    EXPECT_EQ(read.Count(), 739u);
    EXPECT_EQ(Contents(file), NewContent());
    EXPECT_EQ(Contents(Folder / "other.dat"), NewContent());
}

// Another user swaps a link to the saver's private file in for their own file under the name,
// after the save looked at the name and just before it opens the file: the save follows no link
// it has not looked at.
TEST_F(SafeSaveOnDisk, ALinkSwappedInJustBeforeTheOpenIsLookedAtToo)
{
    TScene scene = LinkIntoPrivateFile(Folder, Sticky, OtherUser, FolderOwner);
    if (!scene.Skip.empty())
        GTEST_SKIP() << scene.Skip;
    const auto own = [&](const fs::path& path) { EXPECT_EQ(::lchown(path.c_str(), OtherUser, gid_t(-1)), 0) << path; };
    fs::remove(scene.Saved);
    PutFile(scene.Saved, TBytes(5, 't'));
    fs::permissions(scene.Saved, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    own(scene.Saved);

    const Testing::TBeforeOpen swap(1, [&] {
        fs::remove(scene.Saved);
        fs::create_symlink("../mine/precious.txt", scene.Saved);
        own(scene.Saved);
    });
    EXPECT_EQ(SaveFile(scene.Saved.string(), NewContent()), (TSaveFailure{TStep::Create, EACCES, TSaveLeft::AsItWas}));
    EXPECT_TRUE(swap.Ran());
    EXPECT_EQ(Contents(scene.Target), TBytes(5, 'o'));
    EXPECT_TRUE(fs::is_symlink(scene.Saved));
}

TEST_F(SafeSaveOnDisk, IntoANamedPipeNeverWaits)
{
    const TBytes content = NewContent();
    {
        // Nobody reads: nothing to give the bytes to.
        const TNamedPipe pipe((Folder / "pipe.dat").string());
        EXPECT_EQ(SaveFile(pipe.Path(), content), (TSaveFailure{TStep::Create, ENXIO, TSaveLeft::AsItWas}));
        EXPECT_TRUE(S_ISFIFO(StatOf(pipe.Path()).st_mode));
        EXPECT_FALSE(pipe.Freed()) << "the save waited for a reader";
    }
    {
        const TNamedPipe pipe((Folder / "read.dat").string(), TNamedPipe::TEnd::Reader);
        EXPECT_EQ(SaveFile(pipe.Path(), content), std::nullopt);
        EXPECT_EQ(pipe.Received(), std::string(content.begin(), content.end()));
        EXPECT_TRUE(S_ISFIFO(StatOf(pipe.Path()).st_mode));
        EXPECT_FALSE(pipe.Freed()) << "the save waited on the pipe";
        EXPECT_EQ(Names(), (std::vector<std::string>{"pipe.dat", "read.dat"}));
    }
}

TEST_F(SafeSaveOnDisk, IntoADeviceThatIsFullChangesNothing)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    EXPECT_EQ(SaveFile("/dev/full", NewContent()), (TSaveFailure{TStep::Write, ENOSPC, TSaveLeft::AsItWas}));
}

}  // namespace
}  // namespace Mendrova
