#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Image files and pasted bytes made assets and put in the design, each one undo step, and pasted text made a
// text node; files from outside the workspace are copied into its "Assets" folder first.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
ImageAsset importWorkspaceImage(ObservedEditorState& state, DocumentChanges& changes,
                                const ZentikWorkspaceService& workspaceService,
                                std::string_view relativePath);
ImageAsset importImageFile(ObservedEditorState& state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService, const std::filesystem::path& url);
ImageAsset importImageData(ObservedEditorState& state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService, std::vector<std::uint8_t> bytes,
                           std::string_view suggestedName, const std::optional<std::string>& mimeType);
void pasteText(ObservedEditorState& state, DocumentChanges& changes, std::string_view text);

// The asset, or the document's asset of the same source, in the design as one step: it replaces the selected
// image node's image, else a new image node on the page for new nodes shows it and is selected.
ImageAsset importImageAsset(ObservedEditorState& state, DocumentChanges& changes, ImageAsset asset,
                            const std::string& transactionLabel);

// A new asset of the file: referenced inside the workspace, else read (capped) and embedded.
ImageAsset imageAsset(const EditorState& state, const std::filesystem::path& url);
// An asset holding the bytes, with their pixel size and the MIME type as given.
ImageAsset embeddedImageAsset(const EditorState& state, std::vector<std::uint8_t> bytes,
                              const std::string& name, const std::optional<std::string>& mimeType);
// The first asset, in the store's order (the smallest id), whose source equals `source`.
std::optional<ImageAsset> existingImageAsset(const EditorState& state, const AssetSource& source);
// The active page, else the first page; parentNotFound "page" without one.
NodeID pageForNewNode(const EditorState& state);
// `relative` below the workspace root, the first of "Assets/<stem>.<extension>",
// "Assets/<stem>-2.<extension>", ... at which nothing at all exists (no dot without an extension). The stem
// loses whole characters from its end until the name fits the file system's limit. Throws FileError when the
// file system cannot tell whether a place is free.
std::filesystem::path freeAssetsPlace(const EditorState& state, std::string_view stem,
                                      std::string_view extension);

} // namespace zentik
