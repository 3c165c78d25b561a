#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Git/ZentikDocumentRecovery.hpp"
#include "Platform/Clock.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Putting a broken or deleted project file back from the workspace's Git checkpoints, and its steps.
namespace zentik::document_recovery {

// True when the document's tree is sound and it lays out in its recovery viewport and renders. The results
// are thrown away; only success counts.
bool isRenderable(const DesignDocument& document);

// True when the file holds a project that decodes, lays out and renders (isRenderable).
bool isSoundProjectFile(const std::filesystem::path& documentURL);

// One version of a file as a commit holds it.
struct CommittedVersion {
    std::string commit;              // the full hash, as `rev-list` prints it
    std::vector<std::uint8_t> bytes; // exactly as stored, never re-encoded

    bool operator==(const CommittedVersion&) const = default;
};

// Runs git with the arguments in the repository, keeping standard output as data when asked.
using RepositoryGitRunner =
    std::function<workspace_git::GitRunResult(const std::vector<std::string>& arguments, bool captureData)>;

// The newest version of the file in the history of HEAD (`rev-list HEAD -- <path>`) that `show
// <commit>:<path>` gives as non-empty bytes the test accepts; older versions are not read. None when the
// path has no history (no commits yet included) or no version passes.
std::optional<CommittedVersion>
newestSoundVersion(const RepositoryGitRunner& runGit, const std::string& relativePath,
                   const std::function<bool(std::span<const std::uint8_t> bytes)>& isSound);

// True when the repository git reaches through `runGit` holds no commit at all (`rev-list -n 1 --all`
// succeeds and names none), so there is no checkpoint to go back to. A repository git cannot read is not
// taken for one.
bool holdsNoCheckpoint(const RepositoryGitRunner& runGit);

// The short hash git gives for the commit, else the commit's first 7 characters (all of a shorter one).
std::string shortCommit(const std::string& commit, const std::filesystem::path& rootURL);

// Stages the file and, when that leaves a change to it, commits everything staged as the recovery
// checkpoint. Returns the new checkpoint's short hash, none when nothing needed committing. Throws
// ZentikWorkspaceGitError.
std::optional<std::string> commitRecoveryIfNeeded(const std::filesystem::path& rootURL,
                                                  const std::string& relativePath);

// None when the file (standardized, inside the standardized root) is a project that decodes, lays out and
// renders (no git runs then). Otherwise the newest committed version that does is written in its place,
// after the broken file is copied to `.zentik/recovery/broken/<timestamp>/<relative path>` at the clock's
// time, and a recovery checkpoint is made when needed. None, with nothing touched, without git, repository
// or a sound version. Throws FileError while putting the file back and ZentikWorkspaceGitError when the
// checkpoint fails.
std::optional<ZentikDocumentRecovery> recoverDocumentIfBroken(const std::filesystem::path& documentURL,
                                                              const std::filesystem::path& rootURL,
                                                              const Clock& clock);

} // namespace zentik::document_recovery
