/*
 * Takes and releases the lock that makes writers of one workspace take turns. Acquiring makes sure
 * the lock's folder exists, waits for the lock file within the time allowed, and starts over if a
 * previous holder removed the folder in between. The returned object remembers whether the folder
 * was missing before, and its destructor then tries to remove it again. The editing variant turns
 * a timeout into an exception.
 */
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zentik {

WorkspaceWriteLock::WorkspaceWriteLock(ExclusiveFileLock lock, std::filesystem::path createdFolder)
    : lock_(std::move(lock)), createdFolder_(std::move(createdFolder)) {}

// A moved-from optional still counts as engaged, so it is emptied explicitly. Otherwise the old
// object would take itself for the holder and try to remove the folder on destruction.
WorkspaceWriteLock::WorkspaceWriteLock(WorkspaceWriteLock&& other) noexcept
    : lock_(std::exchange(other.lock_, std::nullopt)),
      createdFolder_(std::exchange(other.createdFolder_, {})) {}

WorkspaceWriteLock::~WorkspaceWriteLock() {
    const bool held = lock_.has_value();
    // Released before the removal, since rmdir only takes an empty folder. `held` is read earlier
    // because the reset clears it.
    lock_.reset();
    // Fails while anything else is in the folder, another run's lock file included.
    if (held && !createdFolder_.empty()) {
        ::rmdir(createdFolder_.c_str());
    }
}

std::filesystem::path workspaceWriteLockPath(const std::filesystem::path& root) {
    return joinedUnder(root, workspace_layout::writeLockFile);
}

std::optional<WorkspaceWriteLock> lockWorkspaceForWriting(const std::filesystem::path& root,
                                                          std::chrono::milliseconds timeout) {
    const std::filesystem::path folder = joinedUnder(root, workspace_layout::zentikFolder);
    const std::filesystem::path lockPath = workspaceWriteLockPath(root);
    // One deadline spans all rounds: with a timeout of 10000 ms, a retry after 4000 ms waits at
    // most 6000 more. Once it has passed, the wait is clamped to zero and the lock is still tried.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::error_code ignored;
        // Has to be asked before the folder is created, and again in each round, as the folder may
        // have vanished since the last one.
        const bool created = !std::filesystem::exists(std::filesystem::symlink_status(folder, ignored));
        workspace_files::createFoldersInside(root, workspace_layout::zentikFolder);
        std::optional<ExclusiveFileLock> lock;
        try {
            const auto left = std::max(deadline - std::chrono::steady_clock::now(),
                                       std::chrono::steady_clock::duration::zero());
            lock = ExclusiveFileLock::acquire(lockPath,
                                              std::chrono::duration_cast<std::chrono::milliseconds>(left));
        } catch (const FileError&) {
            // The holder before removed the folder it had made for its lock; this one makes it again.
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ignored))) {
                continue;
            }
            throw;
        }
        if (!lock) {
            return std::nullopt;
        }
        // An empty path tells the destructor to leave a folder alone that was there before.
        return WorkspaceWriteLock(std::move(*lock), created ? folder : std::filesystem::path());
    }
}

WorkspaceWriteLock lockWorkspaceForEditing(const std::filesystem::path& root,
                                           std::chrono::milliseconds timeout) {
    std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(root, timeout);
    if (!lock) {
        throw ZentikWorkspaceError::workspaceBusy(workspaceWriteLockPath(root));
    }
    // The explicit move is required: `*lock` is an lvalue and the lock cannot be copied.
    return std::move(*lock);
}

} // namespace zentik
