#include "DuzaziDurOred/Session/Rules/ImageImportQueries.hpp"

#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/ImageFileTypes.hpp"
#include "DuzaziDurOred/Session/Rules/ImageImportEdits.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"
#include "Platform/UserPerceivedCharacters.hpp"

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zentik {

namespace {

// The largest file read whole to be embedded in the document.
constexpr std::size_t importingMaximumEmbeddedBytes = std::size_t{256} * 1024 * 1024;

// Anything at the path takes it, a folder or a dangling link as much as a file. Any other failure than
// "nothing there" is thrown: taken for "taken", it would make the search for a free name endless.
bool importingPlaceIsTaken(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        return true;
    }
    const int failure = errno;
    if (failure == ENOENT) {
        return false;
    }
    throw FileError(FileErrorKind::writeFailed, path, std::generic_category().message(failure));
}

// The longest file name the folder's file system takes; 255, the usual limit, when it cannot tell.
std::size_t importingNameLimit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{255};
}

// The stem's first whole characters that fit in `byteCount` bytes.
std::string importingStemWithin(std::string_view stem, std::size_t byteCount) {
    std::string kept;
    for (const UserPerceivedCharacter& character : userPerceivedCharacters(stem)) {
        if (kept.size() + character.bytes.size() > byteCount) {
            break;
        }
        kept += character.bytes;
    }
    return kept;
}

} // namespace

ImageAsset imageAsset(const EditorState& state, const std::filesystem::path& url) {
    const std::string name = replacingInvalidUTF8(lastPathComponentWithoutExtension(url));
    const std::optional<std::string> type = imageMimeType(url);
    if (!state.connection.workspace ||
        !ZentikWorkspaceService::isInsideWorkspace(url, state.connection.workspace->rootURL)) {
        return embeddedImageAsset(state, readFileBytes(url, importingMaximumEmbeddedBytes), name, type);
    }
    return ImageAsset{uniqueAssetID(state.view.document, assetSlug(name)), name,
                      AssetSource::localPath(
                          ZentikWorkspaceService::relativePath(url, state.connection.workspace->rootURL)),
                      type ? std::optional<CanonicalText>(*type) : std::nullopt, pixelSize(url)};
}

ImageAsset embeddedImageAsset(const EditorState& state, std::vector<std::uint8_t> bytes,
                              const std::string& name, const std::optional<std::string>& mimeType) {
    std::optional<Size> size = pixelSize(bytes, mimeType);
    return ImageAsset{uniqueAssetID(state.view.document, assetSlug(name)), name,
                      AssetSource::embeddedData(std::move(bytes)),
                      mimeType ? std::optional<CanonicalText>(*mimeType) : std::nullopt, size};
}

std::optional<ImageAsset> existingImageAsset(const EditorState& state, const AssetSource& source) {
    for (const auto& [id, asset] : state.view.document.assets.imagesById()) {
        if (asset.source == source) {
            return asset;
        }
    }
    return std::nullopt;
}

NodeID pageForNewNode(const EditorState& state) {
    if (state.focus.activePageId) {
        return *state.focus.activePageId;
    }
    if (std::optional<NodeID> firstPage = firstPageOf(state.view.document)) {
        return *firstPage;
    }
    throw CommandError::parentNotFound(NodeID("page"));
}

std::filesystem::path freeAssetsPlace(const EditorState& state, std::string_view stem,
                                      std::string_view extension) {
    const std::filesystem::path folder(workspace_layout::assetsFolder);
    const std::filesystem::path absoluteFolder = joinedUnder(state.connection.workspace->rootURL, folder);
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension);
    const std::size_t limit = importingNameLimit(absoluteFolder);
    // Numbered as firstFreeNumberedText numbers, but each candidate shortens the stem anew, so that the
    // number and the extension always fit the file system's limit.
    for (std::int64_t number = 1;; ++number) {
        const std::string numbering = number == 1 ? std::string() : "-" + std::to_string(number);
        const std::size_t reserved = numbering.size() + suffix.size();
        const std::string name =
            importingStemWithin(stem, limit > reserved ? limit - reserved : 0) + numbering + suffix;
        if (!importingPlaceIsTaken(absoluteFolder / name)) {
            return folder / name;
        }
    }
}

} // namespace zentik
