#pragma once

#include "Platform/FileLock.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

namespace zentik::cli {

// How long a run waits for another run that writes the same workspace.
inline constexpr std::chrono::milliseconds workspaceLockTimeout{60'000};

// The write lock of a workspace or repository, `<root>/.zentik/zentik.lock`, held for the life of the value:
// runs that write project files and commit them take turns, so the check that a file is unchanged, the write
// and the commit of one run never interleave with another's. A `.zentik` folder made only for the lock is
// removed again with it when nothing else went into it.
class WorkspaceWriteLock {
  public:
    WorkspaceWriteLock(ExclusiveFileLock lock, std::filesystem::path createdFolder);
    WorkspaceWriteLock(WorkspaceWriteLock&& other) noexcept;
    WorkspaceWriteLock& operator=(WorkspaceWriteLock&&) = delete;
    WorkspaceWriteLock(const WorkspaceWriteLock&) = delete;
    WorkspaceWriteLock& operator=(const WorkspaceWriteLock&) = delete;
    ~WorkspaceWriteLock();

  private:
    std::optional<ExclusiveFileLock> lock_;
    std::filesystem::path createdFolder_;
};

// Takes the lock, creating `.zentik` when needed (never through a link). Fails with "Another zentik run is
// writing this workspace: …" when the lock stays taken for `timeout`; file-system failures pass on as
// FileError.
WorkspaceWriteLock lockWorkspaceForWriting(const std::filesystem::path& root,
                                           std::chrono::milliseconds timeout = workspaceLockTimeout);

} // namespace zentik::cli
