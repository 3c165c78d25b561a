#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentik::workspace_files {

// File-system steps of the workspace service that std::filesystem offers only with its own error type;
// failures here throw FileError like every other file operation of the service.

// Creates the folder and the folders above it; an existing folder is fine.
void createFolders(const std::filesystem::path& folder);

// Copies a regular file (following symbolic links) to a path where nothing exists yet; an existing target
// is an error, so an earlier copy is never overwritten.
void copyFileToNewPath(const std::filesystem::path& from, const std::filesystem::path& to);

// True when a file or folder is at the path, symbolic links followed (a dangling link counts as nothing).
bool entryExists(const std::filesystem::path& path) noexcept;

// The file's text when it is a readable regular file of valid UTF-8 within a generous size; none otherwise.
std::optional<std::string> readTextIfReadable(const std::filesystem::path& path);

} // namespace zentik::workspace_files
