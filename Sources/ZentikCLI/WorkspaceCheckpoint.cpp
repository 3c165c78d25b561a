#include "ZentikCLI/WorkspaceCheckpoint.hpp"

#include "ZentikCLI/GitManagedMarker.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/RepositorySetup.hpp"

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

// The folder as a pathspec of the repository: "." when it is the root. git names the root with links
// resolved, so the folder is resolved the same way before it is compared.
std::string folderPathspec(const GitWorkspace& repository, const fs::path& folder) {
    const std::string below = repository.relativePath(fs::canonical(folder));
    return below.empty() ? "." : below;
}

} // namespace

std::string checkpointNewWorkspace(const fs::path& folder, const std::string& message) {
    const GitWorkspace repository = openOrCreateRepository(folder);
    markGitManagedWorkspace(folder);
    validateWorkspace(folder);
    return repository.commit({folderPathspec(repository, folder)}, message);
}

} // namespace zentik::cli
