#pragma once
// The system's file calls as the core makes them: a descriptor that closes itself, and reads and
// writes that go on until all is done or the system says why not. Each helper returns the
// system's error number, 0 when all went well.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Mendrova {

class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : FFd(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(TDescriptor&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            FFd = std::exchange(other.FFd, -1);
        }
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Fd() const { return FFd; }
    bool IsOpen() const { return FFd >= 0; }
    // The system's error number, 0 when the close worked or nothing was open.
    int Close();

private:
    int FFd;
};

// From where the descriptor stands to the end of the file, or until there are limit bytes.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t limit = SIZE_MAX);

// All of bytes from where the descriptor stands; written says how many went before a failure.
// A write past the user's file-size limit fails with EFBIG, as on a full disk, instead of
// ending the program with SIGXFSZ.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& written);

}  // namespace Mendrova
