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

// The issue of the root's repository, git being available.
std::optional<ZentikGitTrackingIssue> repositoryIssue(const std::filesystem::path& root) {
    if (hasGitEntry(root)) {
        if (!isUsableRepository(root)) {
            return ZentikGitTrackingIssue::repositoryBroken(root);
        }
        return std::nullopt;
    }
    if (hasGitManagedMarker(root)) {
        return ZentikGitTrackingIssue::repositoryMissing(root);
    }
    return std::nullopt;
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

} // namespace

std::optional<ZentikGitTrackingIssue> gitTrackingIssue(const std::filesystem::path& rootURL) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
    return repositoryIssue(root);
}

std::optional<ZentikGitTrackingIssue> prepareGitTracking(const std::filesystem::path& rootURL,
                                                         const Clock& clock) {
    return prepareGitTrackingWithIssue(rootURL, clock).issueMet;
}

GitTrackingPreparation prepareGitTrackingWithIssue(const std::filesystem::path& rootURL, const Clock& clock) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        const ZentikGitTrackingIssue unavailable = ZentikGitTrackingIssue::gitUnavailable(root);
        return {unavailable, unavailable};
    }
    const bool marked = hasGitManagedMarker(root);
    if (hasGitEntry(root)) {
        if (!isUsableRepository(root)) {
            const ZentikGitTrackingIssue broken = ZentikGitTrackingIssue::repositoryBroken(root);
            return {broken, broken};
        }
        markGitManagedWorkspace(root);
        return {};
    }
    if (!marked) {
        // Starting tracking changed the folder, so the repository is asked about afresh.
        std::optional<ZentikGitTrackingIssue> met = startTrackingAgain(root, clock);
        return {std::move(met), repositoryIssue(root)};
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
