#include "DuzaziDurOred/Session/Areas/ImageImportActions.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"
#include "DuzaziDurOred/Session/Rules/ImageFileTypes.hpp"
#include "DuzaziDurOred/Session/Rules/ImageImportEdits.hpp"
#include "DuzaziDurOred/Session/Rules/ImageImportQueries.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace zentik {

namespace {

// Only a regular file counts: copying or reading a FIFO or device named like an image would block the
// editor for ever.
bool importingIsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::status(path, error));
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

ImageAsset importWorkspaceImage(ImageFileImportWriter state, EditRoad changes,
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

ImageAsset importImageFile(ImageFileImportWriter state, EditRoad changes,
                           const ZentikWorkspaceService& workspaceService, const std::filesystem::path& url) {
    const PreparedImageFile prepared = preparedImageFile(*state, url);
    if (prepared.isCopy) {
        refreshWorkspaceFiles(state, workspaceService);
    }
    return importImageAsset(state, changes, imageAsset(*state, prepared.file), "Import image");
}

ImageAsset importImageData(ImageFileImportWriter state, EditRoad changes,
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

void pasteText(ImageImportWriter state, EditRoad changes, std::string_view text) {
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

ImageAsset importImageAsset(ImageImportWriter state, EditRoad changes, ImageAsset asset,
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

} // namespace zentik
