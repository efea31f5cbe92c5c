#pragma once
// Lowers a resource limit of the test process for one scope; ignores SIGXFSZ so that a write past
// the file-size limit fails with EFBIG as it would on a full disk.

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
        FSignal = std::signal(SIGXFSZ, SIG_IGN);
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
