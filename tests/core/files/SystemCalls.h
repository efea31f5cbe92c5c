#pragma once
// The core tests link with --wrap for read, write, ftruncate, fsync and openat
// (tests/CMakeLists.txt), so that every such call of the code under test passes through here: a
// test can make one of them fail as a broken or full disk would, count what the code read, or
// change the files just before an open, as another user could. Without a scope of these the
// calls go straight to the system.

#include <cstddef>
#include <functional>

namespace Mendrova::Testing {

enum class TCall : unsigned char { Write, Truncate, Flush };

// For one scope, the nth call of a kind from now on (the first is 1) fails with the error, and
// does nothing else; the calls before and after it go to the system.
class TFailingCall {
public:
    TFailingCall(TCall call, int nth, int error);
    ~TFailingCall();
    TFailingCall(const TFailingCall&) = delete;
    TFailingCall& operator=(const TFailingCall&) = delete;

    // Whether the call came and failed.
    bool Failed() const;
};

// For one scope, the nth openat from now on runs the action first.
class TBeforeOpen {
public:
    TBeforeOpen(int nth, std::function<void()> action);
    ~TBeforeOpen();
    TBeforeOpen(const TBeforeOpen&) = delete;
    TBeforeOpen& operator=(const TBeforeOpen&) = delete;

    // Whether the open came and the action ran.
    bool Ran() const;
};

// The bytes read by read() while this lives.
class TBytesRead {
public:
    TBytesRead();
    ~TBytesRead();
    TBytesRead(const TBytesRead&) = delete;
    TBytesRead& operator=(const TBytesRead&) = delete;

    std::size_t Count() const;
};

}  // namespace Mendrova::Testing
