#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zentik {

// The file an image asset's local path names on the canvas: an absolute path as it is; a relative one
// joined to the workspace root and standardised ("." and ".." resolved), or left relative (to the current
// folder) when no root is known. Unlike the export, the canvas shows files outside the workspace too.
std::filesystem::path resolvedLocalPath(std::string_view storedPath,
                                        const std::optional<std::filesystem::path>& workspaceRoot);

} // namespace zentik
