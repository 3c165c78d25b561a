#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"
#include "Platform/FolderListing.hpp"

#include <filesystem>
#include <vector>

namespace zentik {

// The entries below `root` without hidden ones, folders first, then by name in natural, case-insensitive
// order. Throws the first FileError met anywhere in the tree; there is never a partial tree. A symbolic link
// is listed as a file and never followed.
std::vector<ZentikWorkspaceFileItem> workspaceFileTree(const FolderLister& lister,
                                                       const std::filesystem::path& root);

} // namespace zentik
