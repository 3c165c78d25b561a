#include "ZentikCLI/GitManagedMarker.hpp"

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"

namespace zentik::ZentikCLI {

void markGitManagedWorkspace(const std::filesystem::path& workspace) {
    workspace_git::markGitManagedWorkspace(workspace);
}

} // namespace zentik::ZentikCLI
