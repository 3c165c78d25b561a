#pragma once

#include "DuzaziDurOred/WorkspaceGit.hpp"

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
    // work tree.
    static std::optional<GitWorkspace> find(const std::filesystem::path& containing);

    // The workspace folder of a document (a name ending exactly in ".zentik") or of a folder: the root of
    // its repository, else the standardized folder itself. Never fails.
    static std::filesystem::path resolveWorkspace(const std::filesystem::path& location);
    // The same, keeping the repository that was found. A missing git counts as no repository; a repository
    // found this way also shows that git is available.
    static WorkspaceLocation locateWorkspace(const std::filesystem::path& location);

    // The path below the root ("" for the root itself), compared lexically and case-sensitively without
    // resolving links. Fails with "Path is outside Git workspace: <path>" otherwise.
    std::string relativePath(const std::filesystem::path& fileURL) const;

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

} // namespace zentik::cli
