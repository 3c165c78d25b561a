#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zentik {

// The largest image file an export reads.
inline constexpr std::size_t maximumWorkspaceFileBytes = std::size_t{64} * 1024 * 1024;

struct WorkspaceFile {
    // The workspace folder joined with the stored path and standardised; its name gives the file's type.
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// Reads the file that an asset's stored local path names, relative to the workspace folder. The stored text
// is joined as a relative path (a leading "/" does not make it absolute) and must stay inside the folder both
// lexically and after symbolic links are resolved, so a document can only ever show files of its own
// workspace. Only a regular file of at most maximumWorkspaceFileBytes is read; a FIFO or device is refused
// without blocking. None when the file is missing, outside, of another kind, too large or unreadable.
std::optional<WorkspaceFile> readWorkspaceFile(const std::filesystem::path& workspaceRoot,
                                               std::string_view storedPath);

} // namespace zentik
