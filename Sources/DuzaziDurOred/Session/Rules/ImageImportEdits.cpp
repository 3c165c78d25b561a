/*
 * Builds the nodes that an imported image or a pasted text becomes. Both builders read the editor
 * state only to choose an id and, for text, a positioning mode; they return a node by value and
 * leave the document unchanged, so inserting it is the caller's step. An image's box is worked out
 * from its asset's pixel size, while text gets a fixed width and a hugging height.
 */
#include "DuzaziDurOred/Session/Rules/ImageImportEdits.hpp"

#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentik {

namespace {

constexpr double importedNodeOrigin = 80;
constexpr Size importedNodeSizeWithoutPixels{320, 220};
constexpr double importedNodeMaximumWidth = 420;
constexpr Size importedNodeMinimumSize{80, 60};
constexpr double importingPastedTextWidth = 360;

// Infinity has to be refused as well as zero: an infinite width would make the scale 0 and the
// scaled width not a number.
bool importingIsMeasurable(const Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

} // namespace

std::string assetSlug(std::string_view name) {
    return ZentikWorkspaceService::slug(name, "image");
}

// Only width is capped, and height follows by the same scale: 1680 x 1000 is scaled by 0.25 to 420
// x 250. The minimums come last and apply to each side alone, so 4200 x 100 becomes 420 x 10 and
// then 420 x 60, no longer in proportion.
Size importedImageNodeSize(const std::optional<Size>& pixelSize) {
    if (!pixelSize || !importingIsMeasurable(*pixelSize)) {
        return importedNodeSizeWithoutPixels;
    }
    double width = pixelSize->width;
    double height = pixelSize->height;
    if (width > importedNodeMaximumWidth) {
        const double scale = importedNodeMaximumWidth / width;
        width *= scale;
        height *= scale;
    }
    return {std::max(width, importedNodeMinimumSize.width), std::max(height, importedNodeMinimumSize.height)};
}

DesignNode importedImageNode(const EditorState& state, const ImageAsset& asset) {
    const Size size = importedImageNodeSize(asset.pixelSize);
    DesignNode node;
    node.id = uniqueNodeID(state.view.document, assetSlug(asset.name.raw()));
    node.type = NodeType::image;
    node.name = asset.name.raw();
    node.authored.layout.x = importedNodeOrigin;
    node.authored.layout.y = importedNodeOrigin;
    node.authored.layout.width = Dimension::fixed(size.width);
    node.authored.layout.height = Dimension::fixed(size.height);
    node.authored.layout.positioning = PositioningMode::absolute;
    node.authored.imageAssetId = asset.id;
    node.authored.imageContentMode = ImageContentMode::fit;
    return node;
}

// The parent is only asked which positioning its children take; the node is not linked to it here.
DesignNode pastedTextNode(const EditorState& state, std::string text, const NodeID& parentId) {
    DesignNode node;
    node.id = uniqueNodeID(state.view.document, "pasted-text");
    node.type = NodeType::text;
    node.name = "Pasted Text";
    node.authored.layout.x = importedNodeOrigin;
    node.authored.layout.y = importedNodeOrigin;
    node.authored.layout.width = Dimension::fixed(importingPastedTextWidth);
    node.authored.layout.height = Dimension::hug();
    node.authored.layout.positioning = positioningMode(state.view.document, parentId);
    node.authored.style = StyleProperties::withColors(ColorValue("#0F172A"), std::nullopt, 1, 0, 28, 600);
    node.authored.text = std::move(text);
    return node;
}

} // namespace zentik
