#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <optional>
#include <string>
#include <string_view>

// The nodes an imported image or pasted text becomes, and the names they take.

namespace zentik {

DesignNode importedImageNode(const EditorState& state, const ImageAsset& asset);
DesignNode pastedTextNode(const EditorState& state, std::string text, const NodeID& parentId);
// The workspace slug with "image" for a name with nothing left.
std::string assetSlug(std::string_view name);
// The new image node's width and height from the asset's pixel size.
Size importedImageNodeSize(const std::optional<Size>& pixelSize);

} // namespace zentik
