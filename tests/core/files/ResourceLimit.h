#pragma once
// Lowers a resource limit of the test process for one scope. SIGXFSZ keeps its default action,
// which ends the process, as it is in a user's session (a test runner that ignores it is
// overruled): a write past the file-size limit must fail with EFBIG through the code under test
// itself, as it would on a full disk.

#include <sys/resource.h>

#include <csignal>

namespace Mendrova::Testing {

class TLimit {
public:
    TLimit(int resource, rlim_t value) : FResource(resource)
    {
        getrlimit(resource, &FSaved);
        rlimit lowered = FSaved;
        lowered.rlim_cur = value;
        setrlimit(resource, &lowered);
        FSignal = std::signal(SIGXFSZ, SIG_DFL);
    }
    ~TLimit()
    {
        setrlimit(FResource, &FSaved);
        std::signal(SIGXFSZ, FSignal);
    }
    TLimit(const TLimit&) = delete;
    TLimit& operator=(const TLimit&) = delete;

private:
    int FResource;
    rlimit FSaved{};
    void (*FSignal)(int) = nullptr;
};

}  // namespace Mendrova::Testing
