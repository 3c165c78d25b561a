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

// `<folder>/<timestamp>/<relative>` (`<folder>/<timestamp>` for an empty `relative`), or the same below
// `<timestamp>-2`, `-3` and so on when something is already at that place: a second backup within the same
// second must never replace the first. Looks only; creates nothing.
std::filesystem::path freeTimestampedPlace(const std::filesystem::path& folder, const std::string& timestamp,
                                           const std::filesystem::path& relative = {});

// True when a file or folder is at the path, symbolic links followed (a dangling link counts as nothing).
bool entryExists(const std::filesystem::path& path) noexcept;

// The file's text when it is a readable regular file of valid UTF-8 within a generous size; none otherwise.
std::optional<std::string> readTextIfReadable(const std::filesystem::path& path);

} // namespace zentik::workspace_files
