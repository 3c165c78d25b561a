#include "DuzaziDurOred/Session/Road/DocumentLockRoots.hpp"

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <optional>
#include <system_error>

namespace zentik {

namespace {

// Whether each of the folder and the folders above it holds a `.git` entry (a link counts as one), on the
// folder's real path as git walks it; none when that path cannot be found.
std::optional<std::vector<bool>> gitEntriesUpward(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path current = std::filesystem::canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<bool> entries;
    for (;;) {
        entries.push_back(std::filesystem::exists(
            std::filesystem::symlink_status(current / workspace_layout::gitFolder, error)));
        if (!current.has_relative_path()) {
            return entries;
        }
        current = current.parent_path();
    }
}

// Whether git's answer can be kept. Finding no repository while a folder above holds a `.git` cannot be told
// from git failing to run, so that answer is asked again each time; the folder's own `.git` always makes the
// folder the answer, whether git can use it or not.
bool isLasting(const std::filesystem::path& root, const std::filesystem::path& folder,
               const std::vector<bool>& gitEntries) {
    const bool gitEntryAbove = std::find(gitEntries.begin() + 1, gitEntries.end(), true) != gitEntries.end();
    return root != folder || gitEntries.front() || !gitEntryAbove;
}

} // namespace

std::filesystem::path
DocumentLockRoots::root(const std::filesystem::path& documentURL,
                        const std::optional<std::filesystem::path>& knownRepositoryTopLevel) {
    const std::filesystem::path folder = deletingLastPathComponent(standardizedPath(documentURL));
    std::optional<std::vector<bool>> entries = gitEntriesUpward(folder);
    if (found_ && entries && found_->folder == folder && found_->gitEntries == *entries) {
        return found_->root;
    }
    std::filesystem::path root =
        workspace_git::writeLockRootForDocument(documentURL, knownRepositoryTopLevel);
    if (entries && isLasting(root, folder, *entries)) {
        found_ = Found{folder, std::move(*entries), root};
    } else {
        found_.reset();
    }
    return root;
}

WorkspaceWriteLock
DocumentLockRoots::lock(const std::filesystem::path& documentURL,
                        const std::optional<std::filesystem::path>& knownRepositoryTopLevel,
                        std::chrono::milliseconds timeout) {
    return lockWorkspaceForEditing(root(documentURL, knownRepositoryTopLevel), timeout);
}

} // namespace zentik
