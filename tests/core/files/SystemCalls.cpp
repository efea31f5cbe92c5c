#include "tests/core/files/SystemCalls.h"

#include <sys/types.h>

#include <atomic>
#include <cerrno>

extern "C" {
ssize_t __real_read(int fd, void* buffer, size_t count);
ssize_t __real_write(int fd, const void* buffer, size_t count);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
}

namespace Mendrova::Testing {
namespace {

struct TFault {
    std::atomic<bool> Armed = false;
    TCall Call = TCall::Write;
    int Left = 0;  // calls of the kind until the one that fails
    int Error = 0;
    std::atomic<bool> Failed = false;
};
TFault Fault;

std::atomic<bool> Counting = false;
std::atomic<std::size_t> BytesRead = 0;

// True when this call is the one to fail; errno is then set.
bool Fails(TCall call)
{
    if (!Fault.Armed || Fault.Call != call || --Fault.Left > 0)
        return false;
    Fault.Armed = false;
    Fault.Failed = true;
    errno = Fault.Error;
    return true;
}

}  // namespace

TFailingCall::TFailingCall(TCall call, int nth, int error)
{
    Fault.Call = call;
    Fault.Left = nth;
    Fault.Error = error;
    Fault.Failed = false;
    Fault.Armed = true;
}
TFailingCall::~TFailingCall() { Fault.Armed = false; }
bool TFailingCall::Failed() const { return Fault.Failed; }

TBytesRead::TBytesRead()
{
    BytesRead = 0;
    Counting = true;
}
TBytesRead::~TBytesRead() { Counting = false; }
std::size_t TBytesRead::Count() const { return BytesRead; }

}  // namespace Mendrova::Testing

using Mendrova::Testing::Fails;
using Mendrova::Testing::TCall;

extern "C" {

ssize_t __wrap_read(int fd, void* buffer, size_t count)
{
    const ssize_t got = __real_read(fd, buffer, count);
    if (got > 0 && Mendrova::Testing::Counting)
        Mendrova::Testing::BytesRead += std::size_t(got);
    return got;
}

ssize_t __wrap_write(int fd, const void* buffer, size_t count)
{
    return Fails(TCall::Write) ? -1 : __real_write(fd, buffer, count);
}

int __wrap_ftruncate(int fd, off_t length) { return Fails(TCall::Truncate) ? -1 : __real_ftruncate(fd, length); }

int __wrap_fsync(int fd) { return Fails(TCall::Flush) ? -1 : __real_fsync(fd); }
}
