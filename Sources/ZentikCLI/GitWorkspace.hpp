#pragma once

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Clock.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {

struct WorkspaceLocation;

// The tool's handle on a workspace's Git repository. It holds nothing but the top-level folder; every
// operation runs git afresh there. Runs share the editor's git conventions (GitConventions.hpp): the
// `/usr/bin/env git` launcher, literal pathspecs, the dropped GIT_* variables and the fixed identity.
// Every failure raised here is a CLIError with exit code 1.
struct GitWorkspace {
    // Absolute, exactly as `git rev-parse --show-toplevel` prints it (symbolic links resolved by git).
    std::filesystem::path rootURL;

    bool operator==(const GitWorkspace&) const = default;

    // Standard output and standard error of one run, kept apart: what is parsed comes from standard output
    // alone, messages show standard output then standard error. A git that cannot be started gives status
    // 1 and the system's text as output; a signal gives a non-zero status. Never throws for git's sake.
    static workspace_git::GitRunResult runGit(const std::vector<std::string>& arguments,
                                              const std::filesystem::path& cwd, bool captureData = false);

    // Fails unless git exits with 0, with git's output and error output unchanged (usually ending in a line
    // feed), or "git <arguments> failed." when it printed nothing.
    static void runGitChecked(const std::vector<std::string>& arguments, const std::filesystem::path& cwd);

    // `git --version` must succeed in the user's home folder ("/" when that folder is gone).
    static void ensureGitAvailable();

    // The repository holding the folder. Fails when git is missing or when the folder is in no work tree.
    static GitWorkspace open(const std::filesystem::path& containing);
    // The same for a caller that has already ensured git is available: nothing when the folder is in no
    // work tree, or when a `.git` on the way up to the one git found is unusable (git would pass over a
    // broken repository of the workspace and name an enclosing one).
    static std::optional<GitWorkspace> find(const std::filesystem::path& containing);

    // The workspace folder of a document (a project file name, isProjectFileName) or of a folder: the root of
    // its repository, else the standardized folder itself. Never fails.
    static std::filesystem::path resolveWorkspace(const std::filesystem::path& location);
    // The same, keeping the repository that was found. A missing git counts as no repository; a repository
    // found this way also shows that git is available.
    static WorkspaceLocation locateWorkspace(const std::filesystem::path& location);

    // The path below the root ("" for the root itself), compared case-sensitively: lexically first, then
    // with symbolic links resolved on both sides, so a file reached through a linked folder belongs to the
    // root git reports. Fails with "Path is outside Git workspace: <path>" otherwise.
    std::string relativePath(const std::filesystem::path& fileURL) const;

    // Fails with "Git's index is locked by '<path>'. …" while git's `index.lock` exists: a killed git leaves
    // it behind, and every commit fails until it is removed.
    void requireIndexUnlocked() const;

    // The index entries of the paths as `git ls-files --stage` lists them, to be put back after a failed
    // commit with restoreIndexEntries.
    std::vector<std::string> indexEntries(const std::vector<std::string>& paths) const;
    // Puts the saved entries back: a path with a saved entry gets that entry, any other path leaves the
    // index. Failures are ignored; this runs while another failure is being reported.
    void restoreIndexEntries(const std::vector<std::string>& paths,
                             const std::vector<std::string>& savedEntries) const;

    // True when `git status --porcelain -- <paths>` lists anything; git's exit status is not examined.
    bool hasChanges(const std::vector<std::string>& paths) const;

    // Stages the paths (deletions too) and commits exactly them with the fixed identity, leaving anything
    // else the user staged as it was. Returns the new commit's short hash.
    std::string commit(const std::vector<std::string>& paths, const std::string& message) const;
};

// Where a document or folder belongs: its workspace folder and, when git found one, the repository whose root
// that folder is.
struct WorkspaceLocation {
    std::filesystem::path folder;
    std::optional<GitWorkspace> repository;

    bool operator==(const WorkspaceLocation&) const = default;
};

// The place where the workspace of a path as named is looked for: the folder that holds the path when the
// path itself is a symbolic link (git would follow the link to wherever it leads), else the path.
std::filesystem::path workspaceLookupPlace(const std::filesystem::path& named);

// The real location of a document or recovery target named at `named` (absolute) in the workspace
// `workspaceFolder`, the one that holds the path as named. A symbolic link there may lead inside that
// workspace, and a linked folder on the way inside the repository that holds the link; one leading outside
// fails with exit code 1, naming the link, its target and the workspace, before anything is written.
std::filesystem::path realLocationInsideWorkspace(const std::filesystem::path& named,
                                                  const std::filesystem::path& workspaceFolder);

// The repository holding the folder; when there is none, `git init` in the folder itself and that new
// repository. Fails when git is missing; a folder whose own `.git` is unusable fails with "No Git repository
// found for <folder>." (nothing is written); a failing init, or a repository that still cannot be opened,
// fails with the Git layer's error.
GitWorkspace openOrCreateRepository(const std::filesystem::path& folder);

// Makes the first checkpoint of a workspace folder the tool has just created: git must be available; the
// folder joins the repository that holds it (under that repository's write lock), else gets one of its own;
// it is marked Git-managed and must pass validation; then the folder alone is committed with the message, so
// that whatever else is pending in an enclosing repository stays as the user left it. Returns the short hash
// of the commit.
std::string checkpointNewWorkspace(const std::filesystem::path& folder, const std::string& message);

// How long a run waits for another run, or an editor, that writes the same workspace.
inline constexpr std::chrono::milliseconds workspaceLockTimeout{60'000};

// Takes the write lock of the workspace or repository at `root`. Fails with "Another zentik run is writing
// this workspace: …" when the lock stays taken for `timeout`; file-system failures pass on as FileError.
WorkspaceWriteLock takeWorkspaceWriteLock(const std::filesystem::path& root,
                                          std::chrono::milliseconds timeout = workspaceLockTimeout);

// Copies a broken file to `<root>/.zentik/recovery/broken/<timestamp>/<path below the root>` before the
// caller overwrites it, and returns the copy's location. The timestamp is the clock's time in folder form
// (2026-03-14T09-26-53Z); when that place is taken, `<timestamp>-2`, `-3` and so on are used, so an earlier
// copy is never overwritten. Fails as relativePath for a file outside the root; file-system failures are
// passed on as FileError.
std::filesystem::path quarantine(const std::filesystem::path& fileURL, const GitWorkspace& git,
                                 const Clock& clock = systemClock());

} // namespace zentik::cli
