/*
 * Builds the list of visible pins from the comments and the draft, sorted back to front, and finds
 * the pin under a page point by walking that list from its end. The hit test thus picks the pin
 * that paint order puts on top.
 */
#include "DesignUI/Canvas/CommentPinPlacement.hpp"

#include "DesignUI/Canvas/CommentPinGeometry.hpp"

#include <algorithm>

namespace zentik {

std::vector<CommentPinPlacement> commentPinPlacements(const CanvasInputs& inputs,
                                                      const std::optional<CommentDraft>& draft,
                                                      const ResolvedLayout& layout, double renderScale) {
    std::vector<CommentPinPlacement> pins;
    if (!inputs.showsCommentOverlays) {
        return pins;
    }
    for (const DesignComment& comment : inputs.document.comments.all()) {
        // A comment without a position gets no entry, so it cannot be hit either.
        if (const std::optional<Point> center = pinPosition(comment.anchor, layout, renderScale)) {
            const bool isSelected = comment.id == inputs.selectedCommentId;
            pins.push_back({isSelected ? CanvasLayer::selectedCommentPin : CanvasLayer::commentPins,
                            comment.id, comment.status, *center});
        }
    }
    if (draft) {
        if (const std::optional<Point> center = pinPosition(draft->anchor, layout, renderScale)) {
            pins.push_back({CanvasLayer::commentDraftPin, std::nullopt, CommentStatus::open, *center});
        }
    }
    // Stable, so pins within one layer keep the order of the document's comments, and of two that
    // overlap the later one is on top.
    std::stable_sort(pins.begin(), pins.end(),
                     [](const CommentPinPlacement& lhs, const CommentPinPlacement& rhs) {
                         return canvasLayerZIndex(lhs.layer) < canvasLayerZIndex(rhs.layer);
                     });
    return pins;
}

std::optional<CommentPinPlacement> commentPinAt(const std::vector<CommentPinPlacement>& pins, Point point,
                                                double renderScale) {
    // Pin centres are in view points, so the page point is scaled first: page x 50 at scale 2 is
    // compared as 100. The scale must be the one the pins were placed with.
    const Point inView{point.x * renderScale, point.y * renderScale};
    const double diameter = commentPinDiameter(renderScale);
    const auto topmost = std::find_if(pins.rbegin(), pins.rend(), [&](const CommentPinPlacement& pin) {
        return commentPinContains(pin.center, diameter, inView);
    });
    if (topmost == pins.rend()) {
        return std::nullopt;
    }
    return *topmost;
}

} // namespace zentik
