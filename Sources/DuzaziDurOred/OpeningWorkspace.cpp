#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "Platform/Paths.hpp"

#include <system_error>

namespace zentik {

ZentikWorkspace
ZentikWorkspaceService::openWorkspace(const std::filesystem::path& rootURL,
                                      const std::optional<std::filesystem::path>& activeDocumentURL) const {
    const std::filesystem::path root = standardizedPath(rootURL);
    std::error_code error;
    // Links are followed: a root that is a link to a folder opens like the folder.
    if (!std::filesystem::is_directory(root, error)) {
        throw ZentikWorkspaceError::workspaceNotFound(root);
    }
    if (activeDocumentURL) {
        validateDocumentURL(*activeDocumentURL, root);
    }
    writeAgentToolFiles(root);
    // The editor asks for the current issue itself after opening.
    (void)prepareGitTracking(root);
    return ZentikWorkspace(root, activeDocumentURL);
}

} // namespace zentik
