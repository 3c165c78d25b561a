/*
 * Builds the tracking issues: each factory pairs one kind with its sentence and repair flag, and
 * all go through the one constructor.
 */
#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"

#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

// Standardizing the path here means the defaulted comparison works on standardized paths,
// whichever factory made the issue.
ZentikGitTrackingIssue::ZentikGitTrackingIssue(Kind kind, const std::filesystem::path& workspaceURL,
                                               std::string message, bool canRepair)
    : kind(kind), workspaceURL(standardizedPath(workspaceURL)), message(std::move(message)),
      canRepair(canRepair) {}

// The only kind that offers no repair: starting the repository again needs the very git that does
// not run.
ZentikGitTrackingIssue ZentikGitTrackingIssue::gitUnavailable(const std::filesystem::path& workspaceURL) {
    return {
        Kind::gitUnavailable, workspaceURL,
        "Git is not available on this computer, so Zentik cannot create local checkpoints for this project.",
        false};
}

ZentikGitTrackingIssue ZentikGitTrackingIssue::repositoryMissing(const std::filesystem::path& workspaceURL) {
    return {Kind::repositoryMissing, workspaceURL,
            "This Zentik project was tracked with Git, but its `.git` folder is missing.", true};
}

ZentikGitTrackingIssue ZentikGitTrackingIssue::repositoryBroken(const std::filesystem::path& workspaceURL) {
    return {Kind::repositoryBroken, workspaceURL,
            "This Zentik project's Git repository exists but is not usable.", true};
}

// The failure text is appended unchanged, with no full stop added, so "git add failed." ends the
// message as it stands, and line breaks in git's output stay in it.
ZentikGitTrackingIssue ZentikGitTrackingIssue::initializationFailed(const std::filesystem::path& workspaceURL,
                                                                    const std::string& failure) {
    return {Kind::initializationFailed, workspaceURL, "Zentik could not initialize Git tracking: " + failure,
            true};
}

} // namespace zentik
