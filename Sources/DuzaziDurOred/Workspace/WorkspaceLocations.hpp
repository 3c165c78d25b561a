#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"

#include <filesystem>
#include <string>

namespace zentik {

// Throws unsupportedFile when the extension is not "zentik" (any letter case), else documentOutsideWorkspace
// when the file lies outside the root; both carry `url` as passed in.
void validateWorkspaceDocumentURL(const std::filesystem::path& url, const std::filesystem::path& rootURL);

// True when the standardized file equals the standardized root or lies below it (case-sensitive).
bool isInsideWorkspace(const std::filesystem::path& url, const std::filesystem::path& rootURL);

// The file's path below the root ("Assets/logo.png"); for the root itself or a file outside it, the last
// component of `url` as passed in.
std::string workspaceRelativePath(const std::filesystem::path& url, const std::filesystem::path& rootURL);

// zentik for the extension "zentik"; image for png, jpg, jpeg, gif, heic, webp and svg; other otherwise
// (extensions in any letter case).
ZentikWorkspaceFileKind workspaceFileKind(const std::filesystem::path& url);

// True when the last path segment's extension is "zentik" in any letter case ("Deck.ZENTIK" too) after at
// least one character: the one rule for a workspace's projects, by which the editor opens them, the
// command-line tool collects, validates, commits and recovers them, and every export refuses the name.
bool isProjectFileName(const std::filesystem::path& location);

} // namespace zentik
