/*
 * Classifies paths for the workspace: whether a name is a project's, which kind of file it is, and
 * where it lies relative to the root. Validation and classification share the same project name
 * test, so they cannot disagree about what a project is.
 */
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include "Platform/Paths.hpp"

#include <algorithm>
#include <array>

namespace zentik {

namespace {

// Lower case and without the dot, the form the lookup compares against: "Photo.PNG" is searched as
// "png".
constexpr std::array<std::string_view, 7> kImageExtensions{"png",  "jpg",  "jpeg", "gif",
                                                           "heic", "webp", "svg"};

} // namespace

void validateWorkspaceDocumentURL(const std::filesystem::path& url, const std::filesystem::path& rootURL) {
    if (!isProjectFileName(url)) {
        throw ZentikWorkspaceError::unsupportedFile(url);
    }
    if (!isInsideWorkspace(url, rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(url);
    }
}

bool isInsideWorkspace(const std::filesystem::path& url, const std::filesystem::path& rootURL) {
    return isPathInside(url, rootURL);
}

std::string workspaceRelativePath(const std::filesystem::path& url, const std::filesystem::path& rootURL) {
    if (std::optional<std::string> below = pathBelow(url, rootURL)) {
        return std::move(*below);
    }
    // The result alone does not tell inside from outside: "/tmp/logo.png" and a "logo.png"
    // directly in the root both give "logo.png".
    return lastPathComponent(url);
}

ZentikWorkspaceFileKind workspaceFileKind(const std::filesystem::path& url) {
    if (isProjectFileName(url)) {
        return ZentikWorkspaceFileKind::zentik;
    }
    const std::string extension = lowercasedExtension(url);
    if (std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) != kImageExtensions.end()) {
        return ZentikWorkspaceFileKind::image;
    }
    return ZentikWorkspaceFileKind::other;
}

bool isProjectFileName(const std::filesystem::path& location) {
    // Only the path's side is lowercased, so the constant itself has to stay in lower case.
    return lowercasedExtension(location) == workspace_layout::projectFileExtension;
}

} // namespace zentik
