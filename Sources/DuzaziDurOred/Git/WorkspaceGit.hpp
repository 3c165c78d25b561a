#pragma once

#include "Platform/ProcessRunner.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The git steps of the workspace service, on top of the shared conventions (GitConventions.hpp).
namespace zentik::workspace_git {

struct GitRunResult {
    std::int32_t status = 0;
    // Standard output as UTF-8, "" when it is not valid UTF-8; when git could not be started, status is 1
    // and this is the system's text for the failure.
    std::string output;
    // The raw standard output, when asked for.
    std::optional<std::vector<std::uint8_t>> data;
    // Standard error as UTF-8, "" when it is not valid UTF-8. Kept apart from the output, so a warning can
    // never end up in file bytes, hashes or status lines.
    std::string errorOutput;

    bool operator==(const GitRunResult&) const = default;
};

// Runs a git request (GitConventions.hpp) to completion; never throws for git's sake. The raw standard
// output is kept as data when `captureData` is set.
GitRunResult runGitRequest(const ProcessRequest& request, bool captureData);

// The text of a failed run: the output followed by the error output, exactly as git wrote them, or
// "git <arguments> failed." when both are empty.
std::string gitFailureMessage(const std::vector<std::string>& arguments, const GitRunResult& result);

// Runs `git <arguments>` in `cwd` to completion; never throws for git's sake. git works on `<cwd>/.git` and
// the work tree `cwd` alone, never on a repository above it: only the workspace's own `.git` counts.
// `indexFile`, when given, is the index git stages into in place of the repository's own.
GitRunResult runGit(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                    bool captureData = false, const std::filesystem::path& indexFile = {});

// Runs git and throws ZentikWorkspaceGitError with gitFailureMessage unless it exits with 0.
void runGitChecked(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                   const std::filesystem::path& indexFile = {});

// Where the root's repository keeps the named entry of its git folder (`git rev-parse --git-path`), as an
// absolute path. Throws ZentikWorkspaceGitError.
std::filesystem::path gitFolderPath(const std::filesystem::path& root, const std::string& name);

// `git --version` succeeds in the user's home folder ("/" when that folder does not exist, so a stale HOME
// is not taken for a missing git).
bool isGitAvailable();

// git runs on the root's own repository (GIT_DIR `<root>/.git`, GIT_WORK_TREE the root) and its
// `rev-parse --show-toplevel` names the root, links resolved.
bool isUsableRepository(const std::filesystem::path& root);
// The same question, answered with the top level git named (the root, links resolved); none when unusable.
std::optional<std::filesystem::path> usableRepositoryTopLevel(const std::filesystem::path& root);

// A usable repository of the root's own, as one git run finds it.
struct UsableRepository {
    std::filesystem::path topLevel; // the root, links resolved
    bool headNamesCommit = false;   // HEAD is a commit (false in a repository without one yet)

    bool operator==(const UsableRepository&) const = default;
};
// The same question as usableRepositoryTopLevel, asked together with whether HEAD names a commit.
std::optional<UsableRepository> usableRepository(const std::filesystem::path& root);

// The path git printed on one line (a top level, a git path): only the one closing line feed is dropped,
// since a folder name may itself begin or end with spaces; the raw bytes are kept, so a name that is not
// UTF-8 survives too.
std::string pathPrintedBy(const std::vector<std::uint8_t>& output);

// The top level of the repository that holds `folder`, as git finds it searching upwards (links resolved);
// none when the folder is in no work tree, or when a `.git` on the way up to the one git found is unusable
// (git passes over a broken repository of the workspace and would name an enclosing one).
std::optional<std::filesystem::path> enclosingRepositoryRoot(const std::filesystem::path& folder);

// The folder whose write lock guards the document: the repository its checkpoints are committed to, else
// the document's folder. The editor and the tool both take this one, so they take turns even when the
// workspace is a subfolder of a larger repository. `knownTopLevel`, the top level of a repository just
// found usable, answers without git when the document lies directly in it.
std::filesystem::path
writeLockRootForDocument(const std::filesystem::path& documentURL,
                         const std::optional<std::filesystem::path>& knownTopLevel = std::nullopt);

// Adds the folders and files Zentik keeps for itself (recovery copies, moved-aside repositories, guidance
// backups, the write lock) to the repository's `info/exclude`, so `add -A` never stages them. The user's own
// ignore files are not touched; lines already there are not added again. Throws ZentikWorkspaceGitError or
// FileError.
void keepZentikFilesOutOfIndex(const std::filesystem::path& root);

// Something is at `<root>/.git` (a folder, or a file pointing elsewhere).
bool hasGitEntry(const std::filesystem::path& root);
// Something is at the marker's place.
bool hasGitManagedMarker(const std::filesystem::path& root);

// Creates `.zentik` when needed and writes the marker atomically unless something is already there; an
// existing marker is never rewritten. Throws FileError.
void markGitManagedWorkspace(const std::filesystem::path& root);

// Something is at the place of the marker of a start that has not made its first checkpoint yet.
bool hasPendingGitStart(const std::filesystem::path& root);
// Creates `.zentik` when needed and writes that marker unless something is already there. Throws FileError.
void markGitStartPending(const std::filesystem::path& root);
// Removes that marker; nothing there is fine. Throws FileError.
void clearGitStartPending(const std::filesystem::path& root);

// Moves `<root>/.git` to `.zentik/git-recovery/git-backups/<timestamp>` (`<timestamp>-2` and so on when an
// earlier backup holds that place) and returns the new place; across file systems it copies, then removes.
// Throws FileError.
std::filesystem::path moveGitAside(const std::filesystem::path& root, const std::string& timestamp);

} // namespace zentik::workspace_git
