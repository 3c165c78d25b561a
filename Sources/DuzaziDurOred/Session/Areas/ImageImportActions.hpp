#pragma once

#include "DesignDocument/Assets.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Image files and pasted bytes made assets and put in the design, each one undo step, and pasted text made a
// text node; files from outside the workspace are copied into its "Assets" folder first.

namespace zentik {

class ZentikWorkspaceService;

// The node an import or a paste creates is selected.
using ImageImportWriter = EditorStateWriter<EditorStatePart::focus>;

// A file written into the workspace is listed; the new node is selected.
using ImageFileImportWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::connection>;

// EditorSession's operations of the same names.
ImageAsset importWorkspaceImage(ImageFileImportWriter state, EditRoad changes,
                                const ZentikWorkspaceService& workspaceService,
                                std::string_view relativePath);
ImageAsset importImageFile(ImageFileImportWriter state, EditRoad changes,
                           const ZentikWorkspaceService& workspaceService, const std::filesystem::path& url);
ImageAsset importImageData(ImageFileImportWriter state, EditRoad changes,
                           const ZentikWorkspaceService& workspaceService, std::vector<std::uint8_t> bytes,
                           std::string_view suggestedName, const std::optional<std::string>& mimeType);
void pasteText(ImageImportWriter state, EditRoad changes, std::string_view text);

// The asset, or the document's asset of the same source, in the design as one step: it replaces the selected
// image node's image, else a new image node on the page for new nodes shows it and is selected.
ImageAsset importImageAsset(ImageImportWriter state, EditRoad changes, ImageAsset asset,
                            const std::string& transactionLabel);

} // namespace zentik
