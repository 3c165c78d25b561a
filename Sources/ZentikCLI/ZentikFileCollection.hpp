#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/FolderListing.hpp"

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zentik::cli {

// Folders that hold tool, package or build data rather than the user's documents: never searched for project
// files. Names compare exactly.
inline constexpr std::array<std::string_view, 5> foldersSkippedWhenCollecting{
    ".git", ".zentik", "node_modules", ".build", "DerivedData",
};

// The project files at a location, which is standardized first. Nothing there fails with "Path does not
// exist: <path>" (exit code 1). Anything else that is not a folder gives itself when it is named as a project
// file (isProjectFileName), else nothing. A folder is searched to any depth, hidden entries included, except
// below the skipped folder names; every entry named as a project file is collected, whatever it is (a
// folder, which is searched as well, a symbolic link, dangling or not, or a pipe), so that each is validated
// and fails with its own text; links are never followed. An entry that cannot be read ends the search with
// its FileError; a folder that cannot be listed at all gives nothing. The result is in natural order of the
// full paths (letter case ignored, digit runs by value, then bytes).
std::vector<std::filesystem::path> collectZentikFiles(const std::filesystem::path& location,
                                                      const FolderLister& lister = systemFolderLister());

} // namespace zentik::cli
