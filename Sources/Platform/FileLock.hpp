#pragma once

#include "Platform/FileDescriptor.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

namespace zentik {

// An exclusive lock between processes, held through `flock` on a lock file for the life of the value. The
// file is created when missing (never through a symbolic link) and removed again on release, so nothing stays
// behind; the kernel drops the lock of a process that dies, so a killed holder never blocks the next one.
class ExclusiveFileLock {
  public:
    // Waits until the lock is free, at most `timeout`; none when the time ran out. A lock file that cannot be
    // opened (a symbolic link in its place included) throws FileError.
    static std::optional<ExclusiveFileLock> acquire(const std::filesystem::path& lockFilePath,
                                                    std::chrono::milliseconds timeout);

    ExclusiveFileLock(ExclusiveFileLock&& other) noexcept = default;
    ExclusiveFileLock& operator=(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    ~ExclusiveFileLock();

  private:
    ExclusiveFileLock(std::filesystem::path path, FileDescriptor fd);
    void release() noexcept;

    std::filesystem::path path_;
    FileDescriptor fd_;
};

} // namespace zentik
