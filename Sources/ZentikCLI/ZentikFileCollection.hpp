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
// exist: <path>" (exit code 1). A file gives itself when it is a regular file with the project extension,
// else nothing. A folder is searched to any depth, hidden entries included, except below the skipped folder
// names; only regular files with the project extension are collected, a symbolic link counting as the file
// it points to (links to folders are not followed, dangling links are passed over). A folder named like a
// project file is searched like any other. An entry that cannot be read ends the search with its FileError;
// a folder that cannot be listed at all gives nothing. The result is in natural order of the full paths
// (letter case ignored, digit runs by value, then bytes).
std::vector<std::filesystem::path> collectZentikFiles(const std::filesystem::path& location,
                                                      const FolderLister& lister = systemFolderLister());

} // namespace zentik::cli
