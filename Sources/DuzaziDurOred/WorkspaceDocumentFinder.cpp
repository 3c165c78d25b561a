/*
 * Finds the first project file below a folder by walking its tree through the service's folder
 * lister. The order of the walk decides which file wins when there are several.
 */
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

std::optional<std::filesystem::path>
ZentikWorkspaceService::firstDocumentURL(const std::filesystem::path& folder) const {
    return firstZentikDocument(standardizedPath(folder));
}

std::optional<std::filesystem::path>
ZentikWorkspaceService::firstZentikDocument(const std::filesystem::path& folder) const {
    std::optional<std::filesystem::path> found;
    // Only the name decides; the entry's kind is not tested.
    walkFolderTree(*lister_, folder, [&found](const FolderEntry& entry) {
        // The extension is lowercased first, so the case of the file name does not matter.
        if (lowercasedExtension(entry.name) != workspace_layout::projectFileExtension) {
            return WalkStep::proceed;
        }
        // Stored through the captured reference; it stays empty when the walk ends without a
        // match.
        found = standardizedPath(entry.path);
        return WalkStep::stop;
    });
    return found;
}

} // namespace zentik
