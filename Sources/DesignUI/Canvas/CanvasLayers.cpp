/*
 * Ranks the canvas layers for painting: the z-index decides first and the enum's declaration order
 * breaks ties, so moving an enumerator can change what paints on top.
 */
#include "DesignUI/Canvas/CanvasLayers.hpp"

#include <algorithm>

namespace zentik {

bool isDocumentLayer(CanvasLayer layer) noexcept {
    return layer == CanvasLayer::renderCommands || layer == CanvasLayer::pixelGrid;
}

int canvasLayerZIndex(CanvasLayer layer) noexcept {
    switch (layer) {
    case CanvasLayer::imageCropHandle:
        return 19;
    case CanvasLayer::commentPins:
    case CanvasLayer::measurements:
        return 20;
    case CanvasLayer::commentDraftPin:
        return 21;
    case CanvasLayer::selectedCommentPin:
        return 22;
    case CanvasLayer::gestureFeedback:
        return 24;
    case CanvasLayer::inlineTextEditor:
        return 40;
    case CanvasLayer::renderCommands:
    case CanvasLayer::pixelGrid:
    case CanvasLayer::selection:
    case CanvasLayer::groupSelection:
    case CanvasLayer::marquee:
    case CanvasLayer::creationPreview:
    case CanvasLayer::dropProposal:
    case CanvasLayer::snapGuides:
        break;
    }
    return 0;
}

std::vector<CanvasLayer> inPaintOrder(std::vector<CanvasLayer> layers) {
    std::sort(layers.begin(), layers.end(), [](CanvasLayer left, CanvasLayer right) {
        const int leftZ = canvasLayerZIndex(left);
        const int rightZ = canvasLayerZIndex(right);
        // Two different layers never compare as equal, so the order is fixed although std::sort is
        // not stable. The comment pins and the measurements share 20, for instance, and the pins
        // come first because they are declared first.
        return leftZ != rightZ ? leftZ < rightZ : left < right;
    });
    return layers;
}

} // namespace zentik
