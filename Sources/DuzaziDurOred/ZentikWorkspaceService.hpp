#pragma once

#include "DuzaziDurOred/WorkspaceFileItem.hpp"
#include "DuzaziDurOred/ZentikWorkspace.hpp"
#include "DuzaziDurOred/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/FolderListing.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Creates, opens, lists and repairs workspaces on disk. The service keeps no state of its own: it refers to
// the clock that dates its backups and the lister that reads folders (both the system's unless given), which
// must outlive it. Locations are absolute paths; relative ones are taken against the current folder.
class ZentikWorkspaceService {
public:
    ZentikWorkspaceService();
    explicit ZentikWorkspaceService(const Clock& clock, const FolderLister& lister = systemFolderLister());

    const Clock& clock() const noexcept { return *clock_; }
    const FolderLister& folderLister() const noexcept { return *lister_; }

    // Throws unsupportedFile when the extension is not "zentik" (any letter case), else
    // documentOutsideWorkspace when the file lies outside the root; both carry `url` as passed in.
    void validateDocumentURL(const std::filesystem::path& url, const std::filesystem::path& rootURL) const;

    // True when the standardized file equals the standardized root or lies below it (case-sensitive).
    static bool isInsideWorkspace(const std::filesystem::path& url, const std::filesystem::path& rootURL);

    // The file's path below the root ("Assets/logo.png"); for the root itself or a file outside it, the last
    // component of `url` as passed in.
    static std::string relativePath(const std::filesystem::path& url, const std::filesystem::path& rootURL);

    // The workspace's entries without hidden ones, folders first, then by name in natural, case-insensitive
    // order. Throws the first FileError met anywhere in the tree; there is never a partial tree. A symbolic
    // link is listed as a file and never followed.
    std::vector<ZentikWorkspaceFileItem> fileTree(const ZentikWorkspace& workspace) const;

    // The first `*.zentik` entry (any letter case) of a depth-first walk in byte order of names that skips
    // hidden entries and unreadable folders; standardized. Never throws.
    std::optional<std::filesystem::path> firstDocumentURL(const std::filesystem::path& folder) const;
    // The same walk over the folder as given.
    std::optional<std::filesystem::path> firstZentikDocument(const std::filesystem::path& folder) const;

    // A file-name stem from a project or brand name: lower-cased; every Unicode scalar other than a letter,
    // mark, digit, "-" or "_" becomes "-"; runs of "-" collapse and none lead or trail; "project" when
    // nothing is left.
    static std::string slug(std::string_view name);

    // zentik for the extension "zentik"; image for png, jpg, jpeg, gif, heic, webp and svg; other otherwise
    // (extensions in any letter case).
    static ZentikWorkspaceFileKind kind(const std::filesystem::path& url);

private:
    const Clock* clock_;
    const FolderLister* lister_;
};

} // namespace zentik
