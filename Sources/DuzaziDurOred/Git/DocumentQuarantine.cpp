#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Paths.hpp"

namespace zentik::document_recovery {

std::filesystem::path quarantineBrokenDocument(const std::filesystem::path& documentURL,
                                               const std::filesystem::path& rootURL,
                                               const std::string& relativePath,
                                               const std::string& timestamp) {
    const std::filesystem::path destination = workspace_files::freeTimestampedPlace(
        joinedUnder(rootURL, workspace_layout::brokenDocumentsFolder), timestamp, relativePath);
    workspace_files::createFoldersInside(
        rootURL, std::filesystem::path(workspaceRelativePath(destination, rootURL)).parent_path());
    workspace_files::copyFileToNewPath(documentURL, destination);
    return destination;
}

} // namespace zentik::document_recovery
