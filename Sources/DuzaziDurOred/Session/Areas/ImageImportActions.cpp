#include "DuzaziDurOred/Session/Areas/ImageImportActions.hpp"

#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/ImageFileTypes.hpp"
#include "DuzaziDurOred/Session/Rules/ImageImportEdits.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"
#include "Platform/UserPerceivedCharacters.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zentik {

namespace {

// The largest file read whole to be embedded in the document.
constexpr std::size_t importingMaximumEmbeddedBytes = std::size_t{256} * 1024 * 1024;

// Only a regular file counts: copying or reading a FIFO or device named like an image would block the
// editor for ever.
bool importingIsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::status(path, error));
}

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

// The file name's stem as a copy in "Assets" takes it: each byte that is not UTF-8 and each control
// character (U+0000 to U+001F, U+007F to U+009F) becomes U+FFFD, so that a line feed or an escape never
// reaches the workspace's file names.
std::string importingCopyStem(std::string_view stem) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    const std::string repaired = replacingInvalidUTF8(stem);
    std::string safe;
    safe.reserve(repaired.size());
    for (std::size_t offset = 0; offset < repaired.size(); ++offset) {
        const auto byte = static_cast<unsigned char>(repaired[offset]);
        // In well-formed text U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F.
        const bool isC1 = byte == 0xC2 && offset + 1 < repaired.size() &&
                          static_cast<unsigned char>(repaired[offset + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || isC1) {
            safe.append(replacement);
            offset += isC1 ? 1 : 0;
        } else {
            safe.push_back(repaired[offset]);
        }
    }
    return safe;
}

// An image file ready for import, and whether it is a copy made in the workspace's "Assets" folder.
struct PreparedImageFile {
    std::filesystem::path file;
    bool isCopy = false;
};

// The standardized file, copied into "Assets" first when it lies outside the open workspace.
PreparedImageFile preparedImageFile(const EditorState& state, const std::filesystem::path& url) {
    const std::filesystem::path file = standardizedPath(url);
    if (!isSupportedImageURL(file) || !importingIsRegularFile(file)) {
        throw ZentikWorkspaceError::unsupportedImage(file);
    }
    // A workspace file is referenced by its path, which the project file can hold only as UTF-8; a file
    // named otherwise is copied like one from outside.
    if (!state.connection.workspace ||
        (ZentikWorkspaceService::isInsideWorkspace(file, state.connection.workspace->rootURL) &&
         isValidUTF8(ZentikWorkspaceService::relativePath(file, state.connection.workspace->rootURL)))) {
        return {file, false};
    }
    // The copy keeps the name's own letter case: "Hero Shot.PNG", then "Hero Shot-2.PNG".
    const std::string name = lastPathComponent(file);
    const std::string extension = name.substr(name.size() - lowercasedExtension(file).size());
    workspace_files::createFoldersInside(state.connection.workspace->rootURL, workspace_layout::assetsFolder);
    const std::filesystem::path place =
        freeAssetsPlace(state, importingCopyStem(lastPathComponentWithoutExtension(file)), extension);
    workspace_files::copyFileToNewPath(
        file, workspace_files::checkedPlaceInside(state.connection.workspace->rootURL, place));
    return {standardizedPath(joinedUnder(state.connection.workspace->rootURL, place)), true};
}

// Writes the bytes atomically to the first free "Assets/<base name>[-n].<extension>".
std::filesystem::path writtenWorkspaceAsset(const EditorState& state, const std::vector<std::uint8_t>& bytes,
                                            std::string_view baseName, std::string_view fileExtension) {
    if (!state.connection.workspace) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    workspace_files::createFoldersInside(state.connection.workspace->rootURL, workspace_layout::assetsFolder);
    const std::filesystem::path place = freeAssetsPlace(state, baseName, fileExtension);
    // Atomically, so a crash never leaves a torn image that the document would then show.
    workspace_files::writeFileInside(
        state.connection.workspace->rootURL, place,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return standardizedPath(joinedUnder(state.connection.workspace->rootURL, place));
}

} // namespace

ImageAsset importWorkspaceImage(ObservedEditorState& state, DocumentChanges& changes,
                                const ZentikWorkspaceService& workspaceService,
                                std::string_view relativePath) {
    if (!state->connection.workspace) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    const std::filesystem::path joined =
        joinedUnder(state->connection.workspace->rootURL, std::filesystem::path(std::string(relativePath)));
    if (!ZentikWorkspaceService::isInsideWorkspace(joined, state->connection.workspace->rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(joined);
    }
    return importImageFile(state, changes, workspaceService, joined);
}

ImageAsset importImageFile(ObservedEditorState& state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService, const std::filesystem::path& url) {
    const PreparedImageFile prepared = preparedImageFile(*state, url);
    if (prepared.isCopy) {
        refreshWorkspaceFiles(state, workspaceService);
    }
    return importImageAsset(state, changes, imageAsset(*state, prepared.file), "Import image");
}

ImageAsset importImageData(ObservedEditorState& state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService, std::vector<std::uint8_t> bytes,
                           std::string_view suggestedName, const std::optional<std::string>& mimeType) {
    std::string name = trimmed(suggestedName);
    if (name.empty()) {
        name = "Pasted Image";
    }
    if (!state->connection.workspace) {
        return importImageAsset(state, changes, embeddedImageAsset(*state, std::move(bytes), name, mimeType),
                                "Paste image");
    }
    const std::filesystem::path written =
        writtenWorkspaceAsset(*state, bytes, assetSlug(name), imageFileExtension(mimeType));
    refreshWorkspaceFiles(state, workspaceService);
    return importImageAsset(state, changes, imageAsset(*state, written), "Paste image");
}

void pasteText(ObservedEditorState& state, DocumentChanges& changes, std::string_view text) {
    std::string content = trimmed(text);
    if (content.empty()) {
        return;
    }
    const NodeID parentId = pageForNewNode(*state);
    DesignNode node = pastedTextNode(*state, std::move(content), parentId);
    const NodeID nodeId = node.id;
    changes.dispatch(CreateNodeCommand(std::move(node), parentId));
    state.applyFocus(edited(state->focus, [&nodeId](EditorFocus& focus) { focus.selection.select(nodeId); }));
}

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

ImageAsset importImageAsset(ObservedEditorState& state, DocumentChanges& changes, ImageAsset asset,
                            const std::string& transactionLabel) {
    const std::optional<ImageAsset> existing = existingImageAsset(*state, asset.source);
    std::vector<AnyEditorCommand> commands;
    if (!existing) {
        commands.emplace_back(ImportImageAssetCommand(asset));
    }
    const ImageAsset& used = existing ? *existing : asset;
    std::optional<NodeID> createdId;
    const std::optional<NodeID> primary = state->focus.selection.primaryNodeId();
    if (const std::optional<DesignNode> selected =
            primary ? state->view.document.node(*primary) : std::nullopt;
        selected && selected->type == NodeType::image) {
        commands.emplace_back(ReplaceImageAssetCommand(selected->id, used.id));
    } else {
        const NodeID parentId = pageForNewNode(*state);
        DesignNode node = importedImageNode(*state, used);
        createdId = node.id;
        commands.emplace_back(CreateNodeCommand(std::move(node), parentId));
    }
    changes.dispatch(Transaction(existing ? "Use image asset" : transactionLabel, std::move(commands)));
    if (createdId) {
        state.applyFocus(
            edited(state->focus, [&createdId](EditorFocus& focus) { focus.selection.select(*createdId); }));
    }
    return used;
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
