#pragma once

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <filesystem>
#include <optional>

namespace zentik::workspace_git {

// The rule for symbolic links to folders on the way to a place the editor or the tool writes: a linked folder
// inside a repository may lead only inside that repository, or a write through it would land in another
// workspace. Only the nearest linked folder at or above `folder` (absolute, standardized) decides; one
// outside every repository (a linked home folder) is where the user keeps things. `realPlace` is where the
// write really lands, links resolved. Asks git only when a linked folder is found. Returns the refused link,
// its target and the repository it leaves.
std::optional<LeavingLink> linkedFolderLeavingItsRepository(const std::filesystem::path& folder,
                                                            const std::filesystem::path& realPlace);

} // namespace zentik::workspace_git
