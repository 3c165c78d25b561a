/*
 * File operations for a workspace, reporting failures as FileError except where a plain answer is
 * returned. The three functions that take a root and a relative path share walkInside, which
 * examines each part below the root and refuses symbolic links there; the root itself is taken as
 * given. The others create folders, copy, choose an unused place, test for an entry and read text.
 */
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"

#include "Platform/Files.hpp"
#include "Platform/FirstFreeNumberedText.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <system_error>

namespace zentik::workspace_files {

namespace {

// Guidance files are a few kilobytes; a cap keeps a stray huge file from being read whole.
constexpr std::size_t kMaximumTextBytes = 16 * 1024 * 1024;

// When the link cannot be read, the error is still thrown, with an empty target in its text.
[[noreturn]] void refuseLink(const std::filesystem::path& path) {
    std::error_code ignored;
    throw FileError(FileErrorKind::writeFailed, path,
                    "it is a symbolic link to '" + std::filesystem::read_symlink(path, ignored).native() +
                        "'");
}

enum class PlaceKind { missing, folder, link, other };

// Uses lstat so that a link is reported as a link and not as what it points to. Any lstat failure
// counts as missing; when folders are being made, the mkdir that follows reports the actual error.
PlaceKind placeKind(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return PlaceKind::missing;
    }
    if (S_ISLNK(status.st_mode)) {
        return PlaceKind::link;
    }
    return S_ISDIR(status.st_mode) ? PlaceKind::folder : PlaceKind::other;
}

// Walks `<root>/<relative>` part by part; `createMissing` makes the missing folders on the way (the last part
// too). Returns the full path.
std::filesystem::path walkInside(const std::filesystem::path& root, const std::filesystem::path& relative,
                                 bool createMissing) {
    std::filesystem::path place = root;
    // Drops a leading "/": appending an absolute path would replace the root instead of extending
    // it. "/a/b" is thus walked as "a" and "b".
    const std::filesystem::path parts = std::filesystem::path(relative).relative_path();
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        // A trailing "/" yields an empty last part. In "a/b/" the part "b" is then not the last,
        // so a file standing there is refused as not being a folder.
        if (part->empty() || *part == ".") {
            continue;
        }
        place /= *part;
        const bool last = std::next(part) == parts.end();
        switch (placeKind(place)) {
        case PlaceKind::link:
            // Needs no break, since refuseLink does not return.
            refuseLink(place);
        case PlaceKind::folder:
            break;
        case PlaceKind::other:
            // A file is accepted only as the last part and only when checking; on the way down, or
            // when folders are being made, it blocks the path.
            if (!last || createMissing) {
                throw FileError(FileErrorKind::writeFailed, place, "it is not a folder");
            }
            break;
        case PlaceKind::missing:
            // mkdir never follows a link that appears at the name; it fails with EEXIST instead.
            if (createMissing && ::mkdir(place.c_str(), 0777) != 0 && errno != EEXIST) {
                throw FileError(FileErrorKind::writeFailed, place, std::generic_category().message(errno));
            }
            // Looks again because EEXIST was let through: another process may have put a link at
            // the name after the first look.
            if (createMissing && placeKind(place) == PlaceKind::link) {
                refuseLink(place);
            }
            break;
        }
    }
    return place;
}

} // namespace

// Creates nothing. The returned path may name a folder, another kind of entry or nothing at all,
// since missing parts are let through.
std::filesystem::path checkedPlaceInside(const std::filesystem::path& root,
                                         const std::filesystem::path& relative) {
    return walkInside(root, relative, false);
}

void createFoldersInside(const std::filesystem::path& root, const std::filesystem::path& relative) {
    // The walk makes one level at a time and needs an existing root, so the root and its parents
    // come first.
    createFolders(root);
    walkInside(root, relative, true);
}

void writeFileInside(const std::filesystem::path& root, const std::filesystem::path& relative,
                     std::string_view bytes, std::optional<mode_t> mode) {
    // The leading "/" is removed before the split, so "/notes/a.md" gives the folder "notes" and
    // the file name "a.md".
    const std::filesystem::path file = std::filesystem::path(relative).relative_path();
    createFolders(root);
    const std::filesystem::path folder = walkInside(root, file.parent_path(), true);
    // The folders on the way were checked just now; only the file's own place is left.
    writeFileAtomicallyIfChanged(walkInside(folder, file.filename(), false), bytes, mode);
}

// A folder that already exists is no error, so repeated calls do no harm.
void createFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, folder, error.message());
    }
}

void copyFileToNewPath(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // Follows links, so a link to a regular file is copied as that file's content.
    const std::filesystem::file_status source = std::filesystem::status(from, error);
    if (!std::filesystem::exists(source)) {
        throw FileError(FileErrorKind::notFound, from, "No such file or directory");
    }
    if (std::filesystem::is_directory(source)) {
        throw FileError(FileErrorKind::notRegular, from, "it is a folder");
    }
    if (!std::filesystem::is_regular_file(source)) {
        throw FileError(FileErrorKind::notRegular, from, "it is not a regular file");
    }
    // With no options set, an existing target is an error and is not overwritten.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, to, error.message());
    }
}

// The number goes on the timestamp, not on `relative`. What must be unused is the full place, so
// two different relative paths can share one timestamp folder; with an empty `relative`, the
// timestamp folder itself must be unused.
std::filesystem::path freeTimestampedPlace(const std::filesystem::path& folder, const std::string& timestamp,
                                           const std::filesystem::path& relative) {
    const auto placeBelow = [&](const std::string& name) {
        const std::filesystem::path named = joinedUnder(folder, name);
        return relative.empty() ? named : joinedUnder(named, relative);
    };
    return placeBelow(firstFreeNumberedText(timestamp, [&placeBelow](const std::string& name) {
        std::error_code ignored; // a place that cannot be examined is tried, and the write reports its error
        // The link itself is examined, so a dangling one also counts as taken.
        return std::filesystem::exists(std::filesystem::symlink_status(placeBelow(name), ignored));
    }));
}

// Follows links, unlike the test in freeTimestampedPlace: a dangling link counts as absent here. A
// place that cannot be examined gives false.
bool entryExists(const std::filesystem::path& path) noexcept {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(path, error));
}

// Gives no text both when reading fails with FileError and when the bytes are not valid UTF-8, so
// callers cannot tell the two apart. Other exceptions pass through.
std::optional<std::string> readTextIfReadable(const std::filesystem::path& path) {
    try {
        std::string text = readFileText(path, kMaximumTextBytes);
        if (!isValidUTF8(text)) {
            return std::nullopt;
        }
        return text;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace zentik::workspace_files
