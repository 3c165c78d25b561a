#pragma once

#include "Platform/FolderListing.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

// The first `*.zentik` entry (any letter case) of a depth-first walk of the folder as given, in byte order of
// names, that skips hidden entries and unreadable folders; standardized. Never throws.
std::optional<std::filesystem::path> firstZentikDocument(const FolderLister& lister,
                                                         const std::filesystem::path& folder);

} // namespace zentik
