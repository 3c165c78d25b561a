/*
 * Reads single folders through the POSIX directory calls and builds a depth-first tree walk on top
 * of any lister. A listing is all or nothing: a failure throws a FileError and drops the entries
 * read so far. The walk catches that error, so a folder that fails counts as empty. It filters and
 * sorts a whole level before visiting it and keeps the unfinished levels on its own stack.
 */
#include "Platform/FolderListing.hpp"

#include "Platform/Files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>

namespace zentik {

namespace {

// Closes the stream on each way out of a listing, exceptions included; unique_ptr skips the call
// when opendir gave null.
struct DirectoryCloser {
    void operator()(DIR* directory) const noexcept { closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

FileError listingError(const std::filesystem::path& folder, int error) {
    // Only ENOENT counts as not found: a path that names a file gives ENOTDIR and so readFailed.
    const FileErrorKind kind = error == ENOENT ? FileErrorKind::notFound : FileErrorKind::readFailed;
    return FileError(kind, folder, std::generic_category().message(error));
}

bool isDotOrDotDot(std::string_view name) noexcept {
    return name == "." || name == "..";
}

// The entry's own type; the file system leaves it unknown on some volumes, then lstat (never stat) decides.
bool entryIsDirectory(DIR* directory, const dirent& entry, const std::filesystem::path& entryPath) {
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_DIR;
    }
    struct stat status {};
    // The name is looked up relative to the open folder. An entry deleted since it was read fails
    // here and ends the whole listing.
    if (fstatat(dirfd(directory), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        throw listingError(entryPath, errno);
    }
    return S_ISDIR(status.st_mode);
}

} // namespace

std::vector<FolderEntry> SystemFolderLister::list(const std::filesystem::path& folder) const {
    const DirectoryHandle directory(opendir(folder.c_str()));
    if (!directory) {
        throw listingError(folder, errno);
    }
    std::vector<FolderEntry> entries;
    while (true) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end,
        // so only a cleared errno tells the two apart.
        errno = 0;
        const dirent* entry = readdir(directory.get());
        if (entry == nullptr) {
            if (errno != 0) {
                throw listingError(folder, errno);
            }
            break;
        }
        // This view points into the dirent, which the next readdir may overwrite, so the stored
        // entry takes a copy.
        const std::string_view name(entry->d_name);
        if (isDotOrDotDot(name)) {
            continue;
        }
        std::filesystem::path entryPath = folder / name;
        const bool isDirectory = entryIsDirectory(directory.get(), *entry, entryPath);
        entries.push_back(FolderEntry{std::string(name), std::move(entryPath), isDirectory});
    }
    return entries;
}

const FolderLister& systemFolderLister() {
    static const SystemFolderLister lister;
    return lister;
}

namespace {

// The visible entries of one folder in byte order of their names; none when it cannot be listed.
std::vector<FolderEntry> visibleEntriesInNameOrder(const FolderLister& lister,
                                                   const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries;
    try {
        entries = lister.list(folder);
    } catch (const FileError&) {
        return {};
    }
    std::erase_if(entries, [](const FolderEntry& entry) { return entry.isHidden(); });
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& lhs, const FolderEntry& rhs) { return lhs.name < rhs.name; });
    return entries;
}

struct WalkLevel {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
};

} // namespace

void walkFolderTree(const FolderLister& lister, const std::filesystem::path& root,
                    const std::function<WalkStep(const FolderEntry&)>& visit) {
    std::vector<WalkLevel> levels;
    levels.push_back(WalkLevel{visibleEntriesInNameOrder(lister, root)});
    while (!levels.empty()) {
        WalkLevel& level = levels.back();
        if (level.next == level.entries.size()) {
            levels.pop_back();
            continue;
        }
        // The index moves on before the visit, so the level resumes at the next sibling once a
        // subfolder is done: with a/x and b below the root, the order is a, a/x, b.
        const FolderEntry& entry = level.entries[level.next++];
        if (visit(entry) == WalkStep::stop) {
            return;
        }
        if (entry.isDirectory) {
            // Copy the path first: pushing a level may move the vector that holds `entry`.
            const std::filesystem::path folder = entry.path;
            levels.push_back(WalkLevel{visibleEntriesInNameOrder(lister, folder)});
        }
    }
}

} // namespace zentik
