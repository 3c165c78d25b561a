#include "ZentikCLI/GitWorkspace.hpp"

#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/LinkedFolderRule.hpp"
#include "Platform/Files.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace zentik::cli {

namespace {

// Porcelain status lines always start with status letters, so any other byte than white space means
// something is listed, whatever the encoding of the file names.
bool listsAnything(const std::vector<std::uint8_t>& output) {
    return std::any_of(output.begin(), output.end(), [](std::uint8_t byte) {
        return byte != ' ' && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\v' && byte != '\f';
    });
}

std::vector<std::string> withPaths(std::vector<std::string> arguments,
                                   const std::vector<std::string>& paths) {
    arguments.emplace_back("--");
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    return arguments;
}

// The folder as a pathspec of the repository: "." when it is the root. git names the root with links
// resolved, so the folder is resolved the same way before it is compared.
std::string folderPathspec(const GitWorkspace& repository, const std::filesystem::path& folder) {
    const std::string below = repository.relativePath(std::filesystem::canonical(folder));
    return below.empty() ? "." : below;
}

} // namespace

// The workspace service's runner keeps git to the workspace's own `.git`; the tool must find the repository
// that encloses a folder, so it runs the shared request without that limit.
workspace_git::GitRunResult GitWorkspace::runGit(const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& cwd, bool captureData) {
    return workspace_git::runGitRequest(git_conventions::gitProcessRequest(arguments, cwd), captureData);
}

void GitWorkspace::runGitChecked(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& cwd) {
    const workspace_git::GitRunResult result = runGit(arguments, cwd);
    if (result.status != 0) {
        throw CLIError::gitFailed(workspace_git::gitFailureMessage(arguments, result));
    }
}

void GitWorkspace::ensureGitAvailable() {
    if (!workspace_git::isGitAvailable()) {
        throw CLIError::gitMissing();
    }
}

GitWorkspace GitWorkspace::open(const std::filesystem::path& containing) {
    ensureGitAvailable();
    if (std::optional<GitWorkspace> found = find(containing)) {
        return std::move(*found);
    }
    throw CLIError::noRepository(absolutePathText(containing));
}

std::optional<GitWorkspace> GitWorkspace::find(const std::filesystem::path& containing) {
    std::optional<std::filesystem::path> root = workspace_git::enclosingRepositoryRoot(containing);
    if (!root) {
        return std::nullopt;
    }
    return GitWorkspace{std::move(*root)};
}

std::filesystem::path GitWorkspace::resolveWorkspace(const std::filesystem::path& location) {
    return locateWorkspace(location).folder;
}

WorkspaceLocation GitWorkspace::locateWorkspace(const std::filesystem::path& location) {
    const std::filesystem::path absolute = absolutePath(location);
    // A project file is named as the editor names one, in any letter case ("x.ZENTIK" too).
    std::filesystem::path folder =
        standardizedPath(isProjectFileName(absolute) ? deletingLastPathComponent(absolute) : absolute);
    // Every failure falls back to the folder, so asking `git --version` first could change nothing: a git
    // that cannot run finds no repository either.
    std::optional<GitWorkspace> repository = find(folder);
    if (repository) {
        folder = repository->rootURL;
    }
    return WorkspaceLocation{std::move(folder), std::move(repository)};
}

std::string GitWorkspace::relativePath(const std::filesystem::path& fileURL) const {
    if (std::optional<std::string> below = pathBelow(fileURL, rootURL)) {
        return *below;
    }
    if (isPathInside(fileURL, rootURL)) {
        return "";
    }
    const std::filesystem::path realFile = realLocation(fileURL);
    const std::filesystem::path realRoot = realLocation(rootURL);
    if (std::optional<std::string> below = pathBelow(realFile, realRoot)) {
        return *below;
    }
    if (realFile == realRoot) {
        return "";
    }
    throw CLIError::outsideGitWorkspace(absolutePathText(fileURL));
}

void GitWorkspace::requireIndexUnlocked() const {
    const workspace_git::GitRunResult located =
        runGit({"rev-parse", "--git-path", "index.lock"}, rootURL, true);
    if (located.status != 0 || !located.data) {
        return; // the commit reports what is wrong with the repository
    }
    const std::filesystem::path printed = workspace_git::pathPrintedBy(*located.data);
    const std::filesystem::path lockPath = printed.is_absolute() ? printed : rootURL / printed;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(lockPath, error))) {
        throw CLIError::gitIndexLocked(standardizedPath(lockPath).native());
    }
}

std::vector<std::string> GitWorkspace::indexEntries(const std::vector<std::string>& paths) const {
    const workspace_git::GitRunResult listed =
        runGit(withPaths({"ls-files", "--stage", "-z"}, paths), rootURL, true);
    std::vector<std::string> entries;
    if (listed.status != 0 || !listed.data) {
        return entries;
    }
    std::string entry;
    for (const std::uint8_t byte : *listed.data) {
        if (byte == 0) {
            entries.push_back(std::move(entry));
            entry.clear();
        } else {
            entry.push_back(static_cast<char>(byte));
        }
    }
    return entries;
}

void GitWorkspace::restoreIndexEntries(const std::vector<std::string>& paths,
                                       const std::vector<std::string>& savedEntries) const {
    runGit(withPaths({"update-index", "--force-remove"}, paths), rootURL);
    for (const std::string& entry : savedEntries) {
        // "<mode> <object> <stage>\t<path>"; only merged entries (stage 0) can be put back this way.
        const std::size_t tab = entry.find('\t');
        const std::size_t space = entry.find(' ');
        const std::size_t stage = entry.rfind(' ', tab);
        if (tab == std::string::npos || space == std::string::npos || stage == std::string::npos ||
            entry.substr(stage + 1, tab - stage - 1) != "0") {
            continue;
        }
        const std::string cacheInfo = entry.substr(0, space) + "," +
                                      entry.substr(space + 1, stage - space - 1) + "," +
                                      entry.substr(tab + 1);
        runGit({"update-index", "--add", "--cacheinfo", cacheInfo}, rootURL);
    }
}

bool GitWorkspace::hasChanges(const std::vector<std::string>& paths) const {
    const workspace_git::GitRunResult result =
        runGit(withPaths({"status", "--porcelain"}, paths), rootURL, true);
    return result.data && listsAnything(*result.data);
}

std::string GitWorkspace::commit(const std::vector<std::string>& paths, const std::string& message) const {
    if (paths.empty()) {
        throw CLIError::noPathsToCommit();
    }
    // Staging first makes the check below independent of how the user's configuration shows untracked files.
    runGitChecked(withPaths({"add"}, paths), rootURL);
    // Once staged, comparing the index with HEAD is enough, and it does not hash the files again as a status
    // of just-written files would. Exit code 1 with no output means differences.
    const workspace_git::GitRunResult staged =
        runGit(withPaths({"diff", "--cached", "--quiet"}, paths), rootURL);
    if (staged.status != 1 || !staged.output.empty()) {
        throw CLIError::noChangesToCommit();
    }
    // The paths limit the commit to themselves, so whatever else the user staged stays staged and out of it.
    // Quiet, because the summary git prints otherwise is never shown and costs a diff of every committed file
    // against its previous version.
    std::vector<std::string> arguments = git_conventions::commitArguments(message);
    arguments.emplace_back("--quiet");
    runGitChecked(withPaths(std::move(arguments), paths), rootURL);
    return trimmed(runGit({"rev-parse", "--short", "HEAD"}, rootURL).output);
}

std::filesystem::path workspaceLookupPlace(const std::filesystem::path& named) {
    std::error_code error;
    const bool isLink = std::filesystem::is_symlink(std::filesystem::symlink_status(named, error));
    return isLink ? deletingLastPathComponent(standardizedPath(named)) : named;
}

std::filesystem::path realLocationInsideWorkspace(const std::filesystem::path& named,
                                                  const std::filesystem::path& workspaceFolder) {
    std::filesystem::path real = realLocation(named);
    const std::filesystem::path path = standardizedPath(named);
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        if (isPathInside(real, realLocation(workspaceFolder))) {
            return real;
        }
        throw CLIError::linkLeavesWorkspace(absolutePathText(path),
                                            std::filesystem::read_symlink(path, error).native(),
                                            absolutePathText(workspaceFolder));
    }
    if (const std::optional<LeavingLink> leaving =
            workspace_git::linkedFolderLeavingItsRepository(deletingLastPathComponent(path), real)) {
        throw CLIError::linkLeavesWorkspace(absolutePathText(leaving->link), leaving->target.native(),
                                            absolutePathText(leaving->workspace));
    }
    return real;
}

GitWorkspace openOrCreateRepository(const std::filesystem::path& folder) {
    GitWorkspace::ensureGitAvailable();
    if (std::optional<GitWorkspace> found = GitWorkspace::find(folder)) {
        return std::move(*found);
    }
    // A `.git` that git cannot use is the user's to repair; `init` over it would change it.
    if (workspace_git::hasGitEntry(folder)) {
        throw CLIError::noRepository(absolutePathText(folder));
    }
    GitWorkspace::runGitChecked({"init"}, folder);
    return GitWorkspace::open(folder);
}

WorkspaceWriteLock takeWorkspaceWriteLock(const std::filesystem::path& root,
                                          std::chrono::milliseconds timeout) {
    std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(root, timeout);
    if (!lock) {
        const double seconds = std::chrono::duration<double>(timeout).count();
        throw CLIError::workspaceBusy(workspaceWriteLockPath(root).native(), wholeOrShortestText(seconds));
    }
    return std::move(*lock);
}

std::string checkpointNewWorkspace(const std::filesystem::path& folder, const std::string& message) {
    GitWorkspace::ensureGitAvailable();
    std::optional<WorkspaceWriteLock> lock;
    std::optional<GitWorkspace> found = GitWorkspace::find(folder);
    if (found) {
        // Other runs may be committing to the enclosing repository.
        lock.emplace(takeWorkspaceWriteLock(found->rootURL));
    }
    const GitWorkspace repository = found ? std::move(*found) : openOrCreateRepository(folder);
    workspace_git::markGitManagedWorkspace(folder);
    validateWorkspace(folder);
    return repository.commit({folderPathspec(repository, folder)}, message);
}

std::filesystem::path quarantine(const std::filesystem::path& fileURL, const GitWorkspace& git,
                                 const Clock& clock) {
    // The editor's recovery keeps its copies in the same place, the same way.
    return document_recovery::quarantineBrokenDocument(fileURL, git.rootURL, git.relativePath(fileURL),
                                                       folderTimestampText(clock.now()));
}

} // namespace zentik::cli
