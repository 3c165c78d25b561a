/*
 * Finds an unused place in the workspace's recovery folder and stores there either a copy of a
 * file on disk or bytes held in memory. Both public functions get their place from the same
 * helper, which also makes the folders, and write only after it returns. The source document is
 * read but never changed, so a caller that wants to replace it must do so afterwards.
 */
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Paths.hpp"

namespace zentik::document_recovery {

namespace {

// `<root>/.zentik/recovery/broken/<timestamp>/<relativePath>`, or below the next free timestamp, with its
// folders made.
std::filesystem::path freeRecoveryPlace(const std::filesystem::path& rootURL, const std::string& relativePath,
                                        const std::string& timestamp) {
    const std::filesystem::path destination = workspace_files::freeTimestampedPlace(
        joinedUnder(rootURL, workspace_layout::brokenDocumentsFolder), timestamp, relativePath);
    // parent_path drops the file name, so only folders are made and the destination itself stays
    // free for the caller to write.
    workspace_files::createFoldersInside(
        rootURL, std::filesystem::path(workspaceRelativePath(destination, rootURL)).parent_path());
    return destination;
}

} // namespace

std::filesystem::path quarantineBrokenDocument(const std::filesystem::path& documentURL,
                                               const std::filesystem::path& rootURL,
                                               const std::string& relativePath,
                                               const std::string& timestamp) {
    const std::filesystem::path destination = freeRecoveryPlace(rootURL, relativePath, timestamp);
    workspace_files::copyFileToNewPath(documentURL, destination);
    return destination;
}

std::filesystem::path keepDiscardedDocument(std::string_view bytes, const std::filesystem::path& rootURL,
                                            const std::string& relativePath, const std::string& timestamp) {
    std::filesystem::path discarded(relativePath);
    // Only the last path component changes, so `a/my.poster.zentik` becomes
    // `a/my.poster.discarded.zentik` and keeps its subfolder.
    discarded.replace_filename(discarded.stem().string() + ".discarded" + discarded.extension().string());
    const std::filesystem::path destination = freeRecoveryPlace(rootURL, discarded.string(), timestamp);
    // The destination is absolute or root-based, while the writer takes a path relative to the
    // root.
    workspace_files::writeFileInside(rootURL, workspaceRelativePath(destination, rootURL), bytes);
    return destination;
}

} // namespace zentik::document_recovery
