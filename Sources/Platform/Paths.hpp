#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// Locations are absolute paths compared as text. These helpers work on the path's bytes alone: they never
// touch the file system and never resolve symbolic links, so they cannot fail.

// The path made absolute against the current folder when it is relative.
std::filesystem::path absolutePath(const std::filesystem::path& path);

// The absolute path with empty, "." and ".." segments removed lexically and no trailing "/"; ".." at the
// root stays at the root. Unlike lexically_normal, "/a/b/" and "/a/b/c/.." both give "/a/b".
std::filesystem::path standardizedPath(const std::filesystem::path& path);

// True when the standardized file path equals the standardized root or lies below it (byte comparison,
// case-sensitive: "/a/bc" is not inside "/a/b").
bool isPathInside(const std::filesystem::path& file, const std::filesystem::path& root);

// The standardized file path below the standardized root, segments joined by "/"; none unless the file lies
// strictly below the root.
std::optional<std::string> pathBelow(const std::filesystem::path& file, const std::filesystem::path& root);

// The absolute path as text with trailing "/" dropped but otherwise as given (not standardized): how
// messages show a location.
std::string absolutePathText(const std::filesystem::path& path);

// The last segment, trailing "/" ignored ("/a/b/" gives "b", "/" gives "/").
std::string lastPathComponent(const std::filesystem::path& path);

// The path without its last segment, trailing "/" ignored ("/u/a/Work" gives "/u/a", "/a" gives "/").
std::filesystem::path deletingLastPathComponent(const std::filesystem::path& path);

// The text after the last "." of the last segment, lower-cased without locale. None (empty) when the name
// has no ".", starts with its only "." (".zentik") or ends with "." ("a.").
std::string lowercasedExtension(const std::filesystem::path& path);

// The last segment without its extension as lowercasedExtension finds it ("Deck.zentik" gives "Deck").
std::string lastPathComponentWithoutExtension(const std::filesystem::path& path);

// `folder / relative` that never leaves `folder` for an absolute `relative`: its leading "/" are dropped,
// whereas std::filesystem's operator/ would replace the folder.
std::filesystem::path joinedUnder(const std::filesystem::path& folder, const std::filesystem::path& relative);

// $HOME when it is an absolute path, else the home folder in the password database, else "/".
std::filesystem::path homeFolder();

} // namespace zentik
