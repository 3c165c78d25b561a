/*
 * Locks between processes by tying `flock` to a file name. Acquiring opens the file, polls for the
 * lock, then checks that the path still leads to the locked file and reopens it if not; releasing
 * removes the name while the lock is still held.
 */
#include "Platform/FileLock.hpp"

#include "Platform/Files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace zentik {

namespace {

constexpr std::chrono::milliseconds kLockPollInterval{20};

FileDescriptor openLockFile(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.isOpen()) {
        const int error = errno;
        throw FileError(FileErrorKind::writeFailed, path,
                        error == ELOOP ? "it is a symbolic link" : std::generic_category().message(error));
    }
    return fd;
}

// A holder removes the file before it unlocks, so a lock won on a file that no longer has the name is void.
bool stillNamesTheFile(const std::filesystem::path& path, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::optional<ExclusiveFileLock> ExclusiveFileLock::acquire(const std::filesystem::path& lockFilePath,
                                                            std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        FileDescriptor fd = openLockFile(lockFilePath);
        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            // The lock is tried before the clock is read, so a zero timeout still gets one
            // attempt.
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kLockPollInterval);
        }
        // If A unlinks and unlocks while B polls the same open file, B wins a nameless file and C
        // can lock a new one at the path, so B must reopen.
        if (stillNamesTheFile(lockFilePath, fd.get())) {
            return ExclusiveFileLock(lockFilePath, std::move(fd));
        }
    }
}

ExclusiveFileLock::ExclusiveFileLock(std::filesystem::path path, FileDescriptor fd)
    : path_(std::move(path)), fd_(std::move(fd)) {}

ExclusiveFileLock& ExclusiveFileLock::operator=(ExclusiveFileLock&& other) noexcept {
    if (this != &other) {
        // Runs first because it unlinks the current `path_`, which the next line overwrites.
        release();
        path_ = std::move(other.path_);
        fd_ = std::move(other.fd_);
    }
    return *this;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    release();
}

void ExclusiveFileLock::release() noexcept {
    // A moved-from lock holds no descriptor, so destroying it leaves the new owner's file alone.
    if (fd_.isOpen()) {
        ::unlink(path_.c_str());
        fd_.close();
    }
}

} // namespace zentik
