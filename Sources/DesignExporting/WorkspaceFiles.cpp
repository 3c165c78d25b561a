#include "DesignExporting/WorkspaceFiles.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <string>
#include <system_error>

namespace zentik {

namespace {

// The real location with every symbolic link resolved; none when it does not exist.
std::optional<std::filesystem::path> realPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return real;
}

} // namespace

std::optional<WorkspaceFile> readWorkspaceFile(const std::filesystem::path& workspaceRoot,
                                               std::string_view storedPath) {
    // The operating system would stop at a NUL byte and open a different path than the one checked.
    if (storedPath.find('\0') != std::string_view::npos ||
        workspaceRoot.native().find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::filesystem::path file =
        standardizedPath(joinedUnder(workspaceRoot, std::filesystem::path(std::string(storedPath))));
    if (!isPathInside(file, workspaceRoot)) {
        return std::nullopt;
    }
    // A symbolic link inside the workspace may point anywhere; its target must be inside too.
    const std::optional<std::filesystem::path> realFile = realPath(file);
    const std::optional<std::filesystem::path> realRoot = realPath(standardizedPath(workspaceRoot));
    if (!realFile || !realRoot || !isPathInside(*realFile, *realRoot)) {
        return std::nullopt;
    }
    try {
        return WorkspaceFile{file, readFileBytes(*realFile, maximumWorkspaceFileBytes)};
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace zentik
