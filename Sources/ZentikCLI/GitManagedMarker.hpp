#pragma once

#include <filesystem>

namespace zentik::cli {

// Creates `.zentik` in the workspace folder when needed and writes the Git-managed marker atomically unless
// one is already there; a marker the user edited is left as it is. The editor writes the same marker.
// File-system failures are passed on as FileError.
void markGitManagedWorkspace(const std::filesystem::path& workspace);

} // namespace zentik::cli
