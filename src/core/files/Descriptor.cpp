#include "core/files/Descriptor.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace Mendrova {

int TDescriptor::Close()
{
    const int fd = std::exchange(FFd, -1);
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t limit)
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

namespace {

// A write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG and raises SIGXFSZ, whose
// default action ends the process. The signal is held back on this thread while the write runs,
// and the one the write raised is taken before it is let through; one that was already held
// back stays for whoever held it.
class TFileSizeSignalHeld {
public:
    TFileSizeSignalHeld()
    {
        sigemptyset(&FFileSize);
        sigaddset(&FFileSize, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &FFileSize, &FBefore);
    }
    ~TFileSizeSignalHeld()
    {
        if (!sigismember(&FBefore, SIGXFSZ)) {
            const timespec now{};
            sigtimedwait(&FFileSize, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &FBefore, nullptr);
    }
    TFileSizeSignalHeld(const TFileSizeSignalHeld&) = delete;
    TFileSizeSignalHeld& operator=(const TFileSizeSignalHeld&) = delete;

private:
    sigset_t FFileSize{};
    sigset_t FBefore{};
};

}  // namespace

int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& written)
{
    const TFileSizeSignalHeld held;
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

}  // namespace Mendrova
