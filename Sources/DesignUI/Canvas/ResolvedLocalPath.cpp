/*
 * Turns an asset's stored path into the path to open, by plain path arithmetic on the workspace
 * root.
 */
#include "DesignUI/Canvas/ResolvedLocalPath.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

std::filesystem::path resolvedLocalPath(std::string_view storedPath,
                                        const std::optional<std::filesystem::path>& workspaceRoot) {
    const std::filesystem::path path(storedPath);
    // An absolute path is returned unchanged, not even standardised.
    if (storedPath.starts_with('/') || !workspaceRoot) {
        return path;
    }
    return standardizedPath(*workspaceRoot / path);
}

} // namespace zentik
