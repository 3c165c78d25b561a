/*
 * Searches a folder tree by passing walkFolderTree a callback that records the first matching
 * entry and ends the walk; without a match the result stays empty.
 */
#include "DuzaziDurOred/Workspace/WorkspaceDocumentFinder.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

std::optional<std::filesystem::path> firstZentikDocument(const FolderLister& lister,
                                                         const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> found;
    // Only the name decides; the entry's kind is not tested.
    walkFolderTree(lister, folder, [&found](const FolderEntry& entry) {
        if (!isProjectFileName(entry.name)) {
            return WalkStep::proceed;
        }
        found = standardizedPath(entry.path);
        // Going on would let a later match overwrite `found`.
        return WalkStep::stop;
    });
    return found;
}

} // namespace zentik
