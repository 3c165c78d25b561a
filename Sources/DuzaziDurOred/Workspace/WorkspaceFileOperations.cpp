#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

#include <system_error>

namespace zentik::workspace_files {

namespace {

// Guidance files are a few kilobytes; a cap keeps a stray huge file from being read whole.
constexpr std::size_t kMaximumTextBytes = 16 * 1024 * 1024;

} // namespace

void createFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, folder, error.message());
    }
}

void copyFileToNewPath(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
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
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, to, error.message());
    }
}

std::filesystem::path freeTimestampedPlace(const std::filesystem::path& folder, const std::string& timestamp,
                                           const std::filesystem::path& relative) {
    const auto placeBelow = [&](const std::string& name) {
        const std::filesystem::path named = joinedUnder(folder, name);
        return relative.empty() ? named : joinedUnder(named, relative);
    };
    std::filesystem::path place = placeBelow(timestamp);
    std::error_code ignored; // a place that cannot be examined is tried, and the write reports its error
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(place, ignored)); ++suffix) {
        place = placeBelow(timestamp + "-" + std::to_string(suffix));
    }
    return place;
}

bool entryExists(const std::filesystem::path& path) noexcept {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(path, error));
}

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
