/*
 * Puts a layer between the linked code and five system calls: each __wrap_ function consults state
 * that the scope objects set, then goes on to its __real_ function or fails. A constructor fills
 * in that state and a destructor switches it off. The state is global, one set per kind of scope,
 * so two live scopes of the same kind would share it, and the end of either would disarm both.
 */
#include "tests/core/files/SystemCalls.h"

#include <fcntl.h>
#include <sys/types.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

extern "C" {
ssize_t __real_read(int fd, void* buffer, size_t count);
ssize_t __real_write(int fd, const void* buffer, size_t count);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
int __real_openat(int folder, const char* path, int flags, ...);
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

struct TAction {
    std::atomic<bool> Armed = false;
    int Left = 0;
    std::function<void()> Run;
    std::atomic<bool> Ran = false;
};
TAction BeforeOpen;

std::atomic<bool> Counting = false;
std::atomic<std::size_t> BytesRead = 0;

// True when this call is the one to fail; errno is then set.
bool Fails(TCall call)
{
    // The order of the tests matters: only an armed fault and a call of its kind count down. With
    // nth 3, Left goes 3, 2, 1 and the third call, reaching 0, fails.
    if (!Fault.Armed || Fault.Call != call || --Fault.Left > 0)
        return false;
    // Disarmed at once, so later calls of the kind reach the system again.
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
    // Armed is set last, so a call that finds it true also finds the fields above filled in.
    Fault.Armed = true;
}
TFailingCall::~TFailingCall() { Fault.Armed = false; }
bool TFailingCall::Failed() const { return Fault.Failed; }

TBeforeOpen::TBeforeOpen(int nth, std::function<void()> action)
{
    BeforeOpen.Left = nth;
    BeforeOpen.Run = std::move(action);
    BeforeOpen.Ran = false;
    BeforeOpen.Armed = true;
}
TBeforeOpen::~TBeforeOpen() { BeforeOpen.Armed = false; }
bool TBeforeOpen::Ran() const { return BeforeOpen.Ran; }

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
    // Counts what arrived, not what was asked for; end of file (0) and errors (-1) add nothing.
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

int __wrap_openat(int folder, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    auto& before = Mendrova::Testing::BeforeOpen;
    if (before.Armed && --before.Left == 0) {
        // Disarmed before the action runs, so an openat made by the action itself goes straight
        // on.
        before.Armed = false;
        before.Run();
        // Stays false if the action throws.
        before.Ran = true;
    }
    return __real_openat(folder, path, flags, mode);
}
}
