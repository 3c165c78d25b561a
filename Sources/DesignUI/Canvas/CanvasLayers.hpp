#pragma once

#include <vector>

namespace zentik {

// What the canvas paints over its page content, in table order: a layer paints above every layer of a lower
// z-index, and layers of one z-index paint in this order.
enum class CanvasLayer {
    renderCommands,
    // Above the commands, whose opaque page fill would hide it, and below the selection.
    pixelGrid,
    selection,
    groupSelection,
    imageCropHandle,
    marquee,
    creationPreview,
    commentDraftPin,
    commentPins,
    selectedCommentPin,
    dropProposal,
    snapGuides,
    measurements,
    gestureFeedback,
    inlineTextEditor,
};

// Whether the layer belongs to the document layer that the canvas caches as tiles: the commands and the
// pixel grid, which paint below every other layer.
bool isDocumentLayer(CanvasLayer layer) noexcept;

// The z-index a layer paints at.
int canvasLayerZIndex(CanvasLayer layer) noexcept;

// The layers in paint order, back to front: by z-index, equal ones in table order.
std::vector<CanvasLayer> inPaintOrder(std::vector<CanvasLayer> layers);

} // namespace zentik
