/*
 * Turns the flags that describe the canvas's present state into the list of layers to paint. Each
 * check adds its layer without regard to the others, and the order of the checks has no effect on
 * the result, because the list is sorted into paint order at the end.
 */
#include "DesignUI/Canvas/CanvasLayerChoice.hpp"

namespace zentik {

namespace {

// Below this scale the pixels of the page are too small for a grid of them to help.
constexpr double pixelGridMinimumScale = 8;

} // namespace

std::vector<CanvasLayer> shownCanvasLayers(const CanvasLayerConditions& conditions) {
    std::vector<CanvasLayer> shown{CanvasLayer::renderCommands, CanvasLayer::snapGuides};
    if (conditions.scale >= pixelGridMinimumScale) {
        shown.push_back(CanvasLayer::pixelGrid);
    }
    if (conditions.hasSingleSelection) {
        shown.push_back(CanvasLayer::selection);
    }
    if (conditions.hasGroupSelection) {
        shown.push_back(CanvasLayer::groupSelection);
    }
    if (conditions.hasMarquee) {
        shown.push_back(CanvasLayer::marquee);
    }
    if (conditions.hasCreationFrame) {
        shown.push_back(CanvasLayer::creationPreview);
    }
    if (conditions.showsCommentOverlays) {
        shown.push_back(CanvasLayer::commentPins);
    }
    if (conditions.showsSelectedCommentPin) {
        shown.push_back(CanvasLayer::selectedCommentPin);
    }
    // Both flags are needed, so a draft kept while the overlays are hidden gets no pin.
    if (conditions.showsCommentOverlays && conditions.hasCommentDraft) {
        shown.push_back(CanvasLayer::commentDraftPin);
    }
    if (conditions.hasDropProposal) {
        shown.push_back(CanvasLayer::dropProposal);
    }
    if (conditions.showsPrecisionOverlays && conditions.hasGesturePreview) {
        shown.push_back(CanvasLayer::measurements);
    }
    if (conditions.showsPrecisionOverlays) {
        shown.push_back(CanvasLayer::gestureFeedback);
    }
    if (conditions.hasShownInlineTextEdit) {
        shown.push_back(CanvasLayer::inlineTextEditor);
    }
    if (conditions.hasImageCropTarget) {
        shown.push_back(CanvasLayer::imageCropHandle);
    }
    // The sort moves layers away from where they were added: the snap guides, added second, end up
    // behind a drop proposal, and the crop handle, added last, goes below the comment pins (19
    // against 20).
    return inPaintOrder(std::move(shown));
}

} // namespace zentik
