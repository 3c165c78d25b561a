#pragma once

#include <filesystem>
#include <string>

namespace zentik {

// A problem with a workspace's Git checkpoints, as the editor shows it in a banner with a repair action.
struct ZentikGitTrackingIssue {
    enum class Kind {
        gitUnavailable,       // `git --version` does not succeed
        repositoryMissing,    // no `.git` in the root, but the workspace was tracked
        repositoryBroken,     // `.git` is there but git cannot use it
        initializationFailed, // a step of starting tracking failed
    };

    Kind kind;
    std::filesystem::path workspaceURL; // standardized
    std::string message;
    bool canRepair;

    ZentikGitTrackingIssue(Kind kind, const std::filesystem::path& workspaceURL, std::string message,
                           bool canRepair);

    // Each kind with its fixed sentence and repair flag.
    static ZentikGitTrackingIssue gitUnavailable(const std::filesystem::path& workspaceURL);
    static ZentikGitTrackingIssue repositoryMissing(const std::filesystem::path& workspaceURL);
    static ZentikGitTrackingIssue repositoryBroken(const std::filesystem::path& workspaceURL);
    // `failure` is the description of the step that failed.
    static ZentikGitTrackingIssue initializationFailed(const std::filesystem::path& workspaceURL,
                                                       const std::string& failure);

    bool operator==(const ZentikGitTrackingIssue&) const = default;
};

} // namespace zentik
