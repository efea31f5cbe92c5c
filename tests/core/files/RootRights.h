#pragma once
// File cases a user meets that a test run cannot always set up. A run as root gives up, for one
// scope, the rights that let it past permission bits and ownership, so that these bind it as they
// bind a user; only root can mark a file or folder immutable or append-only. Each says why when
// it cannot do its part, for the test's skip message.

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>

namespace Mendrova::Testing {

inline bool RunAsRoot() { return ::geteuid() == 0; }

// Root's rights (CAP_DAC_OVERRIDE, CAP_CHOWN, ...) given up by the calling thread for one scope;
// a user holds none of them.
class TWithoutRights {
public:
    explicit TWithoutRights(std::initializer_list<int> rights)
    {
        if (!RunAsRoot())
            return;
        if (::syscall(SYS_capget, &FHeader, FHeld) != 0) {
            FProblem = std::string("root's rights cannot be read: ") + std::strerror(errno);
            return;
        }
        __user_cap_data_struct lowered[2] = {FHeld[0], FHeld[1]};
        for (const int right : rights)
            lowered[right / 32].effective &= ~(1u << (right % 32));
        if (::syscall(SYS_capset, &FHeader, lowered) != 0)
            FProblem = std::string("root's rights cannot be given up: ") + std::strerror(errno);
        else
            FLowered = true;
    }
    ~TWithoutRights()
    {
        if (FLowered)
            ::syscall(SYS_capset, &FHeader, FHeld);
    }
    TWithoutRights(const TWithoutRights&) = delete;
    TWithoutRights& operator=(const TWithoutRights&) = delete;

    // Empty when the rights are not held now, else why they still are.
    const std::string& Problem() const { return FProblem; }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FHeld[2]{};
    bool FLowered = false;
    std::string FProblem;
};

// An inode flag (FS_IMMUTABLE_FL, FS_APPEND_FL) on a file or folder for one scope. It takes root
// with CAP_LINUX_IMMUTABLE, on a file system that keeps such flags.
class TFileFlag {
public:
    TFileFlag(const std::string& path, int flag) : FFlag(flag)
    {
        FFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (FFd < 0 || ::ioctl(FFd, FS_IOC_GETFLAGS, &flags) != 0) {
            FProblem = "the file's flags cannot be read: " + std::string(std::strerror(errno));
            return;
        }
        flags |= flag;
        if (::ioctl(FFd, FS_IOC_SETFLAGS, &flags) != 0)
            FProblem = "setting the flag takes root with CAP_LINUX_IMMUTABLE, on a file system that keeps it: " + std::string(std::strerror(errno));
        else
            FSet = true;
    }
    ~TFileFlag()
    {
        int flags = 0;
        if (FSet && ::ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FFlag;
            ::ioctl(FFd, FS_IOC_SETFLAGS, &flags);
        }
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileFlag(const TFileFlag&) = delete;
    TFileFlag& operator=(const TFileFlag&) = delete;

    // Empty when the flag is set, else why it is not.
    const std::string& Problem() const { return FProblem; }

private:
    int FFlag;
    int FFd = -1;
    bool FSet = false;
    std::string FProblem;
};

}  // namespace Mendrova::Testing
