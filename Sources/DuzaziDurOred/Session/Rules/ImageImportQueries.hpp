#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What an image import reads before it changes anything: the asset a file or bytes become, the document's
// asset of the same source, the page a new node goes on and the free place of a copy in the workspace's
// "Assets".

namespace zentik {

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
