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

} // namespace

std::optional<ZentikGitTrackingIssue> gitTrackingIssue(const std::filesystem::path& rootURL) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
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

std::optional<ZentikGitTrackingIssue> prepareGitTracking(const std::filesystem::path& rootURL,
                                                         const Clock& clock) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
    const bool marked = hasGitManagedMarker(root);
    if (hasGitEntry(root)) {
        if (!isUsableRepository(root)) {
            return ZentikGitTrackingIssue::repositoryBroken(root);
        }
        markGitManagedWorkspace(root);
        return std::nullopt;
    }
    if (!marked) {
        return reinitializeGitTracking(root, clock);
    }
    // The history is gone: only the user may decide to start a new one.
    return ZentikGitTrackingIssue::repositoryMissing(root);
}

std::optional<ZentikGitTrackingIssue> reinitializeGitTracking(const std::filesystem::path& rootURL,
                                                              const Clock& clock) {
    const std::filesystem::path root = standardizedPath(rootURL);
    if (!isGitAvailable()) {
        return ZentikGitTrackingIssue::gitUnavailable(root);
    }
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

} // namespace zentik::workspace_git
