#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/ProcessRunner.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// How Zentik runs Git and what it leaves in a workspace's repository. The workspace service and the
// command-line tool share these, so checkpoints look the same whichever program made them.
namespace zentik::git_conventions {

// Every command is `/usr/bin/env git <arguments>`, one argument each, never through a shell.
inline constexpr std::string_view launcherProgram = "/usr/bin/env";
inline constexpr std::string_view gitProgram = "git";

// The marker below the workspace root that says Zentik tracks the workspace; only its existence counts.
inline constexpr std::string_view markerFile = workspace_layout::gitManagedMarkerFile;
inline constexpr std::string_view markerText = "Zentik manages this workspace with Git checkpoints.\n";

// The marker of a start of tracking that has not made its own first checkpoint yet; only its existence
// counts.
inline constexpr std::string_view pendingStartFile = workspace_layout::gitStartPendingFile;
inline constexpr std::string_view pendingStartText =
    "Zentik has not made this workspace's first Git checkpoint yet.\n";

// Commit messages of Zentik's checkpoints.
inline constexpr std::string_view startTrackingMessage = "zentik: start project tracking";
inline constexpr std::string_view recoveryMessage = "zentik: recover valid project state";

// Author and committer of every Zentik checkpoint.
inline constexpr std::string_view identityName = "Zentik";
inline constexpr std::string_view identityEmail = "zentik@localhost";

// Variables dropped from git's environment: the first three would point git at another repository, index
// or work tree than the folder it runs in; the last four would override the identity arguments.
inline constexpr std::array<std::string_view, 7> removedVariables{
    "GIT_DIR",          "GIT_WORK_TREE",      "GIT_INDEX_FILE",      "GIT_AUTHOR_NAME",
    "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL",
};

// Set in git's environment so that a file name is always matched literally: "[", "*", "?" or a leading ":"
// in a project file's name would otherwise make `add -- <name>` stage other files as well.
inline constexpr std::string_view literalPathspecsVariable = "GIT_LITERAL_PATHSPECS";

// The "-c" arguments that go before a committing subcommand: user.name and user.email, then author.* and
// committer.*, which a user's own configuration could otherwise set to someone else.
std::vector<std::string> identityArguments();

// The identity arguments, then `commit -m <message>`.
std::vector<std::string> commitArguments(std::string_view message);

// The request that runs `/usr/bin/env git <arguments>` in `workingFolder` with Zentik's git environment;
// standard output and standard error come back apart.
ProcessRequest gitProcessRequest(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& workingFolder);

} // namespace zentik::git_conventions
