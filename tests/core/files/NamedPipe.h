#pragma once
// A named pipe for tests of code that must never wait on one. If the code under test still waits
// on the pipe a minute after it was made, a guard frees it, so that the test fails instead of
// hanging: the pipe's own writer goes, a reader comes and stays, and writers come and go, so that
// a waiting open returns and a waiting read sees the end of the file. A minute is far more than
// any test with a pipe takes on a loaded machine, so only real waiting reaches it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace Mendrova::Testing {

class TNamedPipe {
public:
    enum class TEnd : unsigned char { None, Writer, Reader };

    // A writer puts the given bytes into the pipe and stays; a reader waits for what comes.
    explicit TNamedPipe(std::string path, TEnd end = TEnd::None, std::string_view written = {}) : FPath(std::move(path))
    {
        if (::mkfifo(FPath.c_str(), 0644) != 0)
            throw std::runtime_error("cannot make the named pipe " + FPath);
        if (end != TEnd::None) {
            // Read and write: the open waits for no other end.
            FEnd = ::open(FPath.c_str(), (end == TEnd::Writer ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
            if (FEnd < 0 || (!written.empty() && ::write(FEnd, written.data(), written.size()) != ssize_t(written.size())))
                throw std::runtime_error("cannot open the named pipe " + FPath);
        }
        FGuard = std::thread([this] { Guard(); });
    }
    ~TNamedPipe()
    {
        {
            const std::lock_guard lock(FMutex);
            FStop = true;
        }
        FStopped.notify_all();
        FGuard.join();
        for (const int fd : {FEnd, FGuardReader})
            if (fd >= 0)
                ::close(fd);
    }
    TNamedPipe(const TNamedPipe&) = delete;
    TNamedPipe& operator=(const TNamedPipe&) = delete;

    const std::string& Path() const { return FPath; }
    // True when the code under test waited on the pipe and the guard had to free it.
    bool Freed() const { return FFreed; }
    // What has come to the pipe's own reader.
    std::string Received() const
    {
        std::string bytes;
        char chunk[4096];
        for (ssize_t got; (got = ::read(FEnd, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, std::size_t(got));
        return bytes;
    }

private:
    void Guard()
    {
        std::unique_lock lock(FMutex);
        if (FStopped.wait_for(lock, std::chrono::minutes(1), [this] { return FStop; }))
            return;
        FFreed = true;
        if (FEnd >= 0)
            ::close(std::exchange(FEnd, -1));
        FGuardReader = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (!FStopped.wait_for(lock, std::chrono::milliseconds(20), [this] { return FStop; }))
            if (const int writer = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
                ::close(writer);
    }

    std::string FPath;
    int FEnd = -1;
    int FGuardReader = -1;
    std::atomic<bool> FFreed = false;
    std::mutex FMutex;
    std::condition_variable FStopped;
    bool FStop = false;
    std::thread FGuard;
};

}  // namespace Mendrova::Testing
