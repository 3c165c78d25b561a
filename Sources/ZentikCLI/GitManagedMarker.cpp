/*
 * Forwards to workspace_git, so the rules for the marker stay in one place.
 */
#include "ZentikCLI/GitManagedMarker.hpp"

#include "DuzaziDurOred/WorkspaceGit.hpp"

namespace zentik::cli {

void markGitManagedWorkspace(const std::filesystem::path& workspace) {
    workspace_git::markGitManagedWorkspace(workspace);
}

} // namespace zentik::cli
