/*
 * Decides which canvas layers are shown for the current inputs and gesture state. Conditions are
 * checked one by one, and inPaintOrder arranges the result at the end, so the order of the checks
 * does not set the painting order.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

namespace zentik {

namespace {

// Below this scale the pixels of the page are too small for a grid of them to help.
constexpr double pixelGridMinimumScale = 8;

} // namespace

std::vector<CanvasLayer> CanvasController::layers() const {
    std::vector<CanvasLayer> shown{CanvasLayer::renderCommands, CanvasLayer::snapGuides};
    // The limit itself counts: the grid shows at scale 8 but not at 7.9.
    if (scale() >= pixelGridMinimumScale) {
        shown.push_back(CanvasLayer::pixelGrid);
    }
    if (showsSelectionLayer()) {
        shown.push_back(CanvasLayer::selection);
    }
    // Two selected nodes are not enough by themselves: the displayed layout must also yield a
    // bounding frame for them.
    if (inputs_.selection.selectedNodeIds().size() >= 2 && selectionBoundingFrame(&displayLayout())) {
        shown.push_back(CanvasLayer::groupSelection);
    }
    if (state_.marqueePreview) {
        shown.push_back(CanvasLayer::marquee);
    }
    if (creationPreviewFrame()) {
        shown.push_back(CanvasLayer::creationPreview);
    }
    if (inputs_.showsCommentOverlays) {
        // The layer depends on the switch alone, so it is listed even when the document has no
        // comments.
        shown.push_back(CanvasLayer::commentPins);
    }
    if (showsSelectedCommentPin()) {
        shown.push_back(CanvasLayer::selectedCommentPin);
    }
    if (inputs_.showsCommentOverlays && state_.commentDraft) {
        shown.push_back(CanvasLayer::commentDraftPin);
    }
    if (state_.dropProposal) {
        shown.push_back(CanvasLayer::dropProposal);
    }
    if (showsPrecisionOverlays_ && showsMeasurementOverlay()) {
        shown.push_back(CanvasLayer::measurements);
    }
    if (showsPrecisionOverlays_) {
        shown.push_back(CanvasLayer::gestureFeedback);
    }
    if (shownInlineTextEdit() != nullptr) {
        shown.push_back(CanvasLayer::inlineTextEditor);
    }
    if (selectedImageCropTarget(displayLayout(), scale())) {
        shown.push_back(CanvasLayer::imageCropHandle);
    }
    return inPaintOrder(std::move(shown));
}

bool CanvasController::showsSelectionLayer() const {
    const std::vector<NodeID>& selected = inputs_.selection.selectedNodeIds();
    // A selected node that the displayed layout lacks has no frame to outline.
    return selected.size() == 1 && displayLayout()[selected.front()] != nullptr;
}

bool CanvasController::showsSelectedCommentPin() const {
    // The selected id may outlive its comment, so the comment must still be found in the document.
    return inputs_.showsCommentOverlays && inputs_.selectedCommentId &&
           inputs_.document.comments[*inputs_.selectedCommentId] != nullptr;
}

} // namespace zentik
