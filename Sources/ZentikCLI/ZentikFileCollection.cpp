#include "ZentikCLI/ZentikFileCollection.hpp"

#include "Platform/Files.hpp"
#include "Platform/NaturalSort.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace zentik::cli {

namespace {

// What a path names once symbolic links are followed; none when nothing is there (a dangling link included).
std::optional<mode_t> fileTypeFollowingLinks(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return status.st_mode & S_IFMT;
    }
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || error == ELOOP) {
        return std::nullopt;
    }
    throw FileError(FileErrorKind::readFailed, path, std::generic_category().message(error));
}

bool isSkippedFolder(const std::string& name) {
    return std::find(foldersSkippedWhenCollecting.begin(), foldersSkippedWhenCollecting.end(), name) !=
           foldersSkippedWhenCollecting.end();
}

// Sorted by name so that, of several unreadable entries, the same one is reported every time.
std::vector<FolderEntry> entriesInNameOrder(const FolderLister& lister, const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries = lister.list(folder);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& lhs, const FolderEntry& rhs) { return lhs.name < rhs.name; });
    return entries;
}

// The root's own listing failure means there is nothing to search; a failure about one of its entries does
// not, and is passed on.
std::optional<std::vector<FolderEntry>> rootEntries(const FolderLister& lister,
                                                    const std::filesystem::path& root) {
    try {
        return entriesInNameOrder(lister, root);
    } catch (const FileError& failure) {
        if (failure.path() == root) {
            return std::nullopt;
        }
        throw;
    }
}

// Every entry named as a project is collected, whatever it is: a folder, a dangling link or a pipe under that
// name then fails validation with its own text instead of being passed over in silence.
void collectFrom(const std::vector<FolderEntry>& entries, std::vector<std::filesystem::path>& files,
                 std::vector<std::filesystem::path>& foldersToSearch) {
    for (const FolderEntry& entry : entries) {
        if (entry.isDirectory && isSkippedFolder(entry.name)) {
            continue;
        }
        if (isProjectFileName(entry.path)) {
            files.push_back(entry.path);
        }
        if (entry.isDirectory) {
            foldersToSearch.push_back(entry.path);
        }
    }
}

// Iterative, so the depth of the tree cannot exhaust the stack; links are never followed, so it cannot loop.
std::vector<std::filesystem::path> projectFilesBelow(const FolderLister& lister,
                                                     const std::filesystem::path& root) {
    const std::optional<std::vector<FolderEntry>> entries = rootEntries(lister, root);
    if (!entries) {
        return {};
    }
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> foldersToSearch;
    collectFrom(*entries, files, foldersToSearch);
    while (!foldersToSearch.empty()) {
        const std::filesystem::path folder = std::move(foldersToSearch.back());
        foldersToSearch.pop_back();
        collectFrom(entriesInNameOrder(lister, folder), files, foldersToSearch);
    }
    return files;
}

void sortNaturally(std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<NaturalSortKey, std::filesystem::path>> keyed;
    keyed.reserve(files.size());
    for (std::filesystem::path& file : files) {
        keyed.emplace_back(NaturalSortKey(file.native()), std::move(file));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    files.clear();
    for (auto& [key, file] : keyed) {
        files.push_back(std::move(file));
    }
}

} // namespace

std::vector<std::filesystem::path> collectZentikFiles(const std::filesystem::path& location,
                                                      const FolderLister& lister) {
    const std::filesystem::path root = standardizedPath(location);
    const std::optional<mode_t> type = fileTypeFollowingLinks(root);
    if (!type) {
        throw CLIError::pathDoesNotExist(root.native());
    }
    if (*type != S_IFDIR) {
        if (isProjectFileName(root)) {
            return {root};
        }
        return {};
    }
    std::vector<std::filesystem::path> files = projectFilesBelow(lister, root);
    sortNaturally(files);
    return files;
}

} // namespace zentik::cli
