#include "DuzaziDurOred/Git/GitTracking.hpp"

#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

namespace zentik::workspace_git {

namespace {

// Steps 3 to 6 of starting tracking; the first failure is thrown.
void startTracking(const std::filesystem::path& root) {
    runGitChecked({"init"}, root);
    // A `.git` moved aside or a recovery copy must never enter a checkpoint.
    keepZentikFilesOutOfIndex(root);
    // The marker goes in before staging, so a fresh repository always has something to commit.
    markGitManagedWorkspace(root);
    runGitChecked({"add", "-A"}, root);
    if (!isBlank(runGit({"status", "--porcelain"}, root).output)) {
        runGitChecked(git_conventions::commitArguments(git_conventions::startTrackingMessage), root);
    }
}

// The issue of the root's repository when git is available but the root has no usable repository.
std::optional<ZentikGitTrackingIssue> issueWithoutUsableRepository(const std::filesystem::path& root) {
    if (hasGitEntry(root)) {
        return ZentikGitTrackingIssue::repositoryBroken(root);
    }
    if (hasGitManagedMarker(root)) {
        return ZentikGitTrackingIssue::repositoryMissing(root);
    }
    return std::nullopt;
}

// The top level of the root's own repository when it is usable; git is asked only when there is a `.git`.
std::optional<std::filesystem::path> ownRepositoryTopLevel(const std::filesystem::path& root) {
    return hasGitEntry(root) ? usableRepositoryTopLevel(root) : std::nullopt;
}

// reinitializeGitTracking once git is known to be there.
std::optional<ZentikGitTrackingIssue> startTrackingAgain(const std::filesystem::path& root,
                                                         const Clock& clock) {
    if (hasGitEntry(root) && !isUsableRepository(root)) {
        moveGitAside(root, folderTimestampText(clock.now()));
    }
    try {
        startTracking(root);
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
    if (ownRepositoryTopLevel(root) || isTrackedByEnclosingRepository(root)) {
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
    std::optional<std::filesystem::path> topLevel = ownRepositoryTopLevel(root);
    if (!topLevel && !isGitAvailable()) {
        const ZentikGitTrackingIssue unavailable = ZentikGitTrackingIssue::gitUnavailable(root);
        return {unavailable, unavailable};
    }
    if (isTrackedByEnclosingRepository(root)) {
        markGitManagedWorkspace(root);
        return {};
    }
    if (hasGitEntry(root)) {
        if (!topLevel) {
            const ZentikGitTrackingIssue broken = ZentikGitTrackingIssue::repositoryBroken(root);
            return {broken, broken};
        }
        markGitManagedWorkspace(root);
        return {.repositoryTopLevel = std::move(topLevel)};
    }
    if (!hasGitManagedMarker(root)) {
        // Starting tracking changed the folder, so the repository is asked about afresh.
        std::optional<ZentikGitTrackingIssue> met = startTrackingAgain(root, clock);
        topLevel = ownRepositoryTopLevel(root);
        std::optional<ZentikGitTrackingIssue> remaining =
            topLevel ? std::nullopt : issueWithoutUsableRepository(root);
        return {std::move(met), std::move(remaining), std::move(topLevel)};
    }
    // The history is gone: only the user may decide to start a new one.
    const ZentikGitTrackingIssue missing = ZentikGitTrackingIssue::repositoryMissing(root);
    return {missing, missing};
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
