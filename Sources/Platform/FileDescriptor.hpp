#pragma once

#include <unistd.h>
#include <utility>

namespace zentik {

// The one owner of an open file descriptor: it closes the descriptor on every path out of a scope.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    // Takes over `fd`; a negative value (a failed open) holds nothing.
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const noexcept { return fd_; }
    bool isOpen() const noexcept { return fd_ >= 0; }

    // Closes now and returns close's result, so that a failing close (a late write error on some file
    // systems) can be reported. Closing nothing succeeds.
    int close() noexcept { return fd_ >= 0 ? ::close(std::exchange(fd_, -1)) : 0; }

  private:
    int fd_ = -1;
};

} // namespace zentik
