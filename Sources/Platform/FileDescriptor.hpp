#pragma once

#include <cerrno>
#include <fcntl.h>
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

// The descriptor at a close-on-exec number 3 or higher; closed, with errno set, when it cannot be moved
// there. When the caller runs with standard input, output or error closed, a new descriptor may land on 0, 1
// or 2, and placing a child's standard streams would then overwrite it.
inline FileDescriptor aboveStandardStreams(FileDescriptor fd) noexcept {
    if (!fd.isOpen() || fd.get() > STDERR_FILENO) {
        return fd;
    }
    FileDescriptor moved(::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    const int error = errno;
    fd.close();
    errno = error;
    return moved;
}

} // namespace zentik
