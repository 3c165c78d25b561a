#pragma once

#include "Platform/FileLock.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

namespace zentik {

// The write lock of a workspace or repository, `<root>/.zentik/zentik.lock`, held for the life of the value:
// the command-line tool's runs and the editor take turns, so one writer's check that a file is unchanged, its
// write and (for the tool) its commit never interleave with another's. A `.zentik` folder made only for the
// lock is removed again with it when nothing else went into it.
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

// The lock file of the workspace or repository at `root`.
std::filesystem::path workspaceWriteLockPath(const std::filesystem::path& root);

// Takes the lock, creating `.zentik` when needed (never through a link); none when another holder kept it for
// `timeout`. File-system failures pass on as FileError.
std::optional<WorkspaceWriteLock> lockWorkspaceForWriting(const std::filesystem::path& root,
                                                          std::chrono::milliseconds timeout);

// How long the editor waits for a run that holds the lock, as the tool waits for another run: long enough for
// an agent's patch and commit, short enough that a stuck run cannot hold a closing window for good. Only a
// closing window's last save waits so long, and off the window's thread.
inline constexpr std::chrono::milliseconds editorLockTimeout{10'000};

// How long the window's thread tries the lock when it reads the file (opening, reload): not at all, so a run
// that holds it never stalls the window; a busy lock is tried again at the next tick.
inline constexpr std::chrono::milliseconds editorLockTry{0};

// How long the editor's autosave waits for the lock: about one frame, so a run that holds it never stalls the
// window. The edits stay unsaved meanwhile and are written at the next try (an edit, the window's tick,
// close).
inline constexpr std::chrono::milliseconds editorSaveLockWait{16};

// The lock for the editor's check-and-write or reload; fails with ZentikWorkspaceError::workspaceBusy when it
// stays taken for `timeout`.
WorkspaceWriteLock lockWorkspaceForEditing(const std::filesystem::path& root,
                                           std::chrono::milliseconds timeout = editorLockTimeout);

} // namespace zentik
