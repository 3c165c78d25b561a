#include "DuzaziDurOred/Git/GitTracking.hpp"

#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Files.hpp"
#include "Platform/FolderListing.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zentik::workspace_git {

namespace {

std::vector<std::string> stagingArguments() {
    return {"add", "-A"};
}

// Why a repository of the workspace's own still has no checkpoint when no git step names a cause: everything
// in the folder is ignored, or a commit failed and a later look cannot tell why.
constexpr std::string_view noCheckpointYet = "the repository has no checkpoint yet.";
// Why a start whose first checkpoint is missing is unfinished although another program committed.
constexpr std::string_view startCheckpointMissing = "the workspace's first checkpoint has not been made yet.";

// The index the first checkpoint stages into when the person's own holds staged changes, in the git folder.
constexpr std::string_view startIndexName = "zentik-start-index";

// A project file the first checkpoint would take in broken: the tool's checkpoints refuse a workspace with
// one, and a broken version in the history helps no recovery. The walk skips hidden entries, as the
// opening's.
std::optional<ZentikWorkspaceGitError> brokenProjectFile(const std::filesystem::path& root) {
    std::optional<std::filesystem::path> broken;
    walkFolderTree(systemFolderLister(), root, [&broken](const FolderEntry& entry) {
        if (!isProjectFileName(entry.name) || document_recovery::isSoundProjectFile(entry.path)) {
            return WalkStep::proceed;
        }
        broken = entry.path;
        return WalkStep::stop;
    });
    if (!broken) {
        return std::nullopt;
    }
    return ZentikWorkspaceGitError::brokenProjectFile(broken->lexically_relative(root).native());
}

// Fails the start on a broken project file before git has written anything; the marker of the pending start
// keeps what blocks it findable without a start (gitTrackingIssue).
void requireSoundProjectFiles(const std::filesystem::path& root) {
    if (std::optional<ZentikWorkspaceGitError> broken = brokenProjectFile(root)) {
        markGitStartPending(root);
        throw *broken;
    }
}

// The person's index differs from HEAD (or git cannot tell): staging over it would replace what they staged.
bool holdsStagedChanges(const std::filesystem::path& root) {
    return runGit({"diff", "--cached", "--quiet"}, root).status != 0;
}

void removeIndexFile(const std::filesystem::path& indexFile) {
    std::error_code ignored;
    std::filesystem::remove(indexFile, ignored);
}

// Stages everything and commits it as the first checkpoint; false when there was nothing to commit. When the
// person has staged changes, the checkpoint goes through an index of its own and theirs stays as it was,
// every staged version still reachable from it.
bool commitFirstCheckpoint(const std::filesystem::path& root) {
    const std::filesystem::path indexFile =
        holdsStagedChanges(root) ? gitFolderPath(root, std::string(startIndexName)) : std::filesystem::path();
    removeIndexFile(indexFile); // one a killed start left behind
    runGitChecked(stagingArguments(), root, indexFile);
    const bool pending = !isBlank(runGit({"status", "--porcelain"}, root, false, indexFile).output);
    if (pending) {
        runGitChecked(git_conventions::commitArguments(git_conventions::startTrackingMessage), root,
                      indexFile);
    }
    if (!indexFile.empty()) {
        removeIndexFile(indexFile);
    }
    return pending;
}

// A start that failed after `init` (`add -A` refuses an empty nested repository or a file the person cannot
// read) leaves a repository of the root's own without any commit. Such a repository is taken for an
// unfinished start, reported and started again at every opening until its first checkpoint is made; without
// one nothing can be recovered. A person's own `git init` with no commit yet is finished the same way: like a
// folder without Git it has no checkpoint, and starting tracking only adds the first one. A repository that
// holds any commit is never taken for one, unless the start's marker says its own checkpoint is missing.
bool ownRepositoryHoldsNoCheckpoint(const std::filesystem::path& root) {
    return document_recovery::holdsNoCheckpoint(
        [&root](const std::vector<std::string>& arguments, bool captureData) {
            return runGit(arguments, root, captureData);
        });
}

// Steps 3 to 6 of starting tracking; the first failure is thrown. True when the start is finished: its first
// checkpoint was made, or another commit already holds everything.
bool startTracking(const std::filesystem::path& root) {
    // Before anything is written: a folder without Git stays as it was.
    requireSoundProjectFiles(root);
    runGitChecked({"init"}, root);
    // A `.git` moved aside or a recovery copy must never enter a checkpoint.
    keepZentikFilesOutOfIndex(root);
    // Before any later step can fail: only the start's own checkpoint takes the marker away.
    markGitStartPending(root);
    // The marker goes in before staging, so a fresh repository always has something to commit.
    markGitManagedWorkspace(root);
    if (!commitFirstCheckpoint(root) && ownRepositoryHoldsNoCheckpoint(root)) {
        return false;
    }
    clearGitStartPending(root);
    return true;
}

// Git is asked about all commits only when HEAD names none, which the repository test already found out.
bool isUnfinishedStart(const UsableRepository& repository, const std::filesystem::path& root) {
    return hasPendingGitStart(root) || (!repository.headNamesCommit && ownRepositoryHoldsNoCheckpoint(root));
}

// The issue of the root's own usable repository: none once it holds a checkpoint. Before that, a dry run of
// the staging, which writes nothing, gives git's own words for what blocks the start.
std::optional<ZentikGitTrackingIssue> unfinishedStartIssue(const UsableRepository& repository,
                                                           const std::filesystem::path& root) {
    if (!isUnfinishedStart(repository, root)) {
        return std::nullopt;
    }
    const GitRunResult staging = runGit({"add", "-A", "--dry-run"}, root);
    if (staging.status != 0) {
        // A dry run lists on standard output what it would stage; only the complaint is the start's.
        return ZentikGitTrackingIssue::initializationFailed(
            root, gitFailureMessage(stagingArguments(), GitRunResult{.status = staging.status,
                                                                     .errorOutput = staging.errorOutput}));
    }
    if (const std::optional<ZentikWorkspaceGitError> broken = brokenProjectFile(root)) {
        return ZentikGitTrackingIssue::initializationFailed(root, broken->what());
    }
    return ZentikGitTrackingIssue::initializationFailed(
        root, std::string(repository.headNamesCommit ? startCheckpointMissing : noCheckpointYet));
}

// The issue of the root's repository when git is available but the root has no usable repository. A start
// still pending in a folder without one was either not run yet or stopped by a broken project file.
std::optional<ZentikGitTrackingIssue> issueWithoutUsableRepository(const std::filesystem::path& root) {
    if (hasGitEntry(root)) {
        return ZentikGitTrackingIssue::repositoryBroken(root);
    }
    if (hasGitManagedMarker(root)) {
        return ZentikGitTrackingIssue::repositoryMissing(root);
    }
    if (hasPendingGitStart(root)) {
        if (const std::optional<ZentikWorkspaceGitError> broken = brokenProjectFile(root)) {
            return ZentikGitTrackingIssue::initializationFailed(root, broken->what());
        }
    }
    return std::nullopt;
}

// The root's own repository when it is usable; git is asked only when there is a `.git`.
std::optional<UsableRepository> ownRepository(const std::filesystem::path& root) {
    return hasGitEntry(root) ? usableRepository(root) : std::nullopt;
}

std::optional<std::filesystem::path> topLevelOf(const std::optional<UsableRepository>& repository) {
    return repository ? std::optional(repository->topLevel) : std::nullopt;
}

// reinitializeGitTracking once git is known to be there.
std::optional<ZentikGitTrackingIssue> startTrackingAgain(const std::filesystem::path& root,
                                                         const Clock& clock) {
    if (hasGitEntry(root) && !isUsableRepository(root)) {
        moveGitAside(root, folderTimestampText(clock.now()));
    }
    try {
        if (!startTracking(root)) {
            return ZentikGitTrackingIssue::initializationFailed(root, std::string(noCheckpointYet));
        }
    } catch (const ZentikWorkspaceGitError& error) {
        return ZentikGitTrackingIssue::initializationFailed(root, error.what());
    } catch (const FileError& error) {
        return ZentikGitTrackingIssue::initializationFailed(root, error.what());
    }
    return std::nullopt;
}

// A folder without a `.git` of its own inside a repository is tracked there, as a project the tool creates
// there is: a repository of its own would hide the folder's files from the person's repository.
bool isTrackedByEnclosingRepository(const std::filesystem::path& root) {
    return !hasGitEntry(root) && enclosingRepositoryRoot(root).has_value();
}

} // namespace

std::optional<ZentikGitTrackingIssue> gitTrackingIssue(const std::filesystem::path& rootURL) {
    const std::filesystem::path root = standardizedPath(rootURL);
    // A repository git can use proves git is there: `git --version` runs only when that answer is no.
    if (const std::optional<UsableRepository> repository = ownRepository(root)) {
        return unfinishedStartIssue(*repository, root);
    }
    if (isTrackedByEnclosingRepository(root)) {
        return std::nullopt;
    }
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
    return issueWithoutUsableRepository(root);
}

std::optional<ZentikGitTrackingIssue> prepareGitTracking(const std::filesystem::path& rootURL,
                                                         const Clock& clock) {
    return prepareGitTrackingWithIssue(rootURL, clock).issueMet;
}

GitTrackingPreparation prepareGitTrackingWithIssue(const std::filesystem::path& rootURL, const Clock& clock) {
    const std::filesystem::path root = standardizedPath(rootURL);
    // The usual case, a tracked workspace, asks git one question: a usable repository proves git is there.
    std::optional<UsableRepository> repository = ownRepository(root);
    if (!repository && !isGitAvailable()) {
        const ZentikGitTrackingIssue unavailable = ZentikGitTrackingIssue::gitUnavailable(root);
        return {unavailable, unavailable};
    }
    if (isTrackedByEnclosingRepository(root)) {
        markGitManagedWorkspace(root);
        // The opening could not tell that no repository of the folder's own would be made.
        clearGitStartPending(root);
        return {};
    }
    if (hasGitEntry(root)) {
        if (!repository) {
            const ZentikGitTrackingIssue broken = ZentikGitTrackingIssue::repositoryBroken(root);
            return {broken, broken};
        }
        if (isUnfinishedStart(*repository, root)) {
            std::optional<ZentikGitTrackingIssue> met = startTrackingAgain(root, clock);
            return {met, met, std::move(repository->topLevel)};
        }
        markGitManagedWorkspace(root);
        return {.repositoryTopLevel = std::move(repository->topLevel)};
    }
    if (!hasGitManagedMarker(root)) {
        // Starting tracking changed the folder, so the repository is asked about afresh.
        std::optional<ZentikGitTrackingIssue> met = startTrackingAgain(root, clock);
        std::optional<std::filesystem::path> topLevel = topLevelOf(ownRepository(root));
        // A start that failed stays the issue: the repository it left is no sign of health.
        std::optional<ZentikGitTrackingIssue> remaining =
            met || topLevel ? met : issueWithoutUsableRepository(root);
        return {std::move(met), std::move(remaining), std::move(topLevel)};
    }
    // The history is gone: only the user may decide to start a new one.
    const ZentikGitTrackingIssue missing = ZentikGitTrackingIssue::repositoryMissing(root);
    return {missing, missing};
}

void noteGitStartOfUntrackedFolder(const std::filesystem::path& rootURL) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!hasGitEntry(root) && !hasGitManagedMarker(root)) {
        markGitStartPending(root);
    }
}

std::optional<ZentikGitTrackingIssue> reinitializeGitTracking(const std::filesystem::path& rootURL,
                                                              const Clock& clock) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
    return startTrackingAgain(root, clock);
}

} // namespace zentik::workspace_git
