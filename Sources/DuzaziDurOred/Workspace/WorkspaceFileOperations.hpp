#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zentik::workspace_files {

// File-system steps of the workspace service that std::filesystem offers only with its own error type;
// failures here throw FileError like every other file operation of the service.

// Creates the folder and the folders above it; an existing folder is fine.
void createFolders(const std::filesystem::path& folder);

// Everything the service writes inside a workspace goes through the three below: a symbolic link below the
// root (the root itself may be one) would send the write outside the workspace, so a link found on the way
// is refused with FileError "Could not write '<path of the link>': it is a symbolic link to '<its target>'"
// and nothing is written. `relative` is a path below the root without "..".

// `<root>/<relative>` once no existing part of it below the root is a symbolic link; a part that is not a
// folder where the path continues fails as well.
std::filesystem::path checkedPlaceInside(const std::filesystem::path& root,
                                         const std::filesystem::path& relative);

// Creates `<root>/<relative>` and the folders above it below the root, one at a time, never through a link.
void createFoldersInside(const std::filesystem::path& root, const std::filesystem::path& relative);

// Creates the file's folder as above, then replaces the file atomically unless it already holds these bytes
// and this mode (writeFileAtomicallyIfChanged); a link in the file's own place is refused too.
void writeFileInside(const std::filesystem::path& root, const std::filesystem::path& relative,
                     std::string_view bytes, std::optional<mode_t> mode = std::nullopt);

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
