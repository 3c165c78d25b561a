#pragma once

#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "Platform/Clock.hpp"

#include <filesystem>
#include <optional>

// Git checkpoints of a workspace: a repository in every workspace, marked by `.zentik/git-managed`.
namespace zentik::workspace_git {

// What is wrong with the tracking of the workspace at `rootURL`, none when it is healthy, tracked by a
// repository that holds it, or never started. A repository of the root's own without any commit, or beside
// the marker of a pending start, is an unfinished start: initializationFailed with git's words for what
// blocks staging, or the broken project file the checkpoint would take in. Reads only; never fails.
std::optional<ZentikGitTrackingIssue> gitTrackingIssue(const std::filesystem::path& rootURL);

// Starts tracking in a workspace never tracked or in an unfinished start (a repository of its own without any
// commit, or one whose start's marker is still there: a start that failed, which is started again until it
// makes its own first checkpoint, whatever others committed meanwhile; a failure is initializationFailed),
// marks a repository without marker, and otherwise writes nothing and returns the issue. The first checkpoint
// holds every file but what is kept locally; a broken project file fails it, and a person's staged changes
// stay in their index as they were. A folder without a `.git` of its own inside a repository is tracked by
// that repository: it is marked, and no repository is made in it. Throws only when marking fails (FileError).
std::optional<ZentikGitTrackingIssue> prepareGitTracking(const std::filesystem::path& rootURL,
                                                         const Clock& clock);

struct GitTrackingPreparation {
    // What preparing met, as prepareGitTracking returns it.
    std::optional<ZentikGitTrackingIssue> issueMet;
    // What gitTrackingIssue reports once preparing is done, found from the answers git already gave; a start
    // that failed stays the issue.
    std::optional<ZentikGitTrackingIssue> remainingIssue;
    // The top level of the root's own repository (links resolved) when it was found usable.
    std::optional<std::filesystem::path> repositoryTopLevel;
};

// prepareGitTracking together with the issue left afterwards, so an opening asks git each question once.
GitTrackingPreparation prepareGitTrackingWithIssue(const std::filesystem::path& rootURL, const Clock& clock);

// For an opening that leaves the start for later: a folder never tracked (no `.git`, no marker) gets the
// marker of a pending start at once, so a commit another program makes before the start runs is never taken
// for the start's own. Throws FileError.
void noteGitStartOfUntrackedFolder(const std::filesystem::path& rootURL);

// Starts tracking again: a broken `.git` is moved to `.zentik/git-recovery/git-backups/<timestamp>` (the
// clock's time) first (its file errors are thrown), then the repository is initialized, marked and
// everything pending is committed. None on success; a failing step gives initializationFailed.
std::optional<ZentikGitTrackingIssue> reinitializeGitTracking(const std::filesystem::path& rootURL,
                                                              const Clock& clock);

} // namespace zentik::workspace_git
