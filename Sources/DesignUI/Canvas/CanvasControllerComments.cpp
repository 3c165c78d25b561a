/*
 * Holds at most one comment draft and works out where comment pins are drawn and pressed. The
 * draft is anchored when a gesture of the comment tool ends, takes its text from later updates,
 * and goes when it is posted or cancelled, when another tool is picked or when the overlays are
 * turned off. Pin placements are computed anew from the displayed layout on each request and
 * sorted from bottom to top. The hit test walks that same list backwards, so a press finds the pin
 * painted on top.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DesignUI/Canvas/CommentPinGeometry.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace zentik {

namespace {

// How far from a node the comment tool's press may land and still pin the comment to it, in page points.
constexpr double commentNodeNearbyThreshold = 32;

} // namespace

void CanvasController::prepareCommentDraft(Point from, Point to) {
    // A draft whose text could already be posted keeps both its text and its anchor, so a further
    // press does not throw away what was typed. Any other draft is replaced by an empty one at the
    // new place.
    if (state_.commentDraft && canPost(state_.commentDraft->body)) {
        return;
    }
    const CommentAnchorResolver resolver{commentNodeNearbyThreshold};
    state_.commentDraft = CommentDraft{resolver.anchor(from, to, inputs_.document, displayLayout()), ""};
}

void CanvasController::postCommentDraft() {
    if (!state_.commentDraft) {
        return;
    }
    const std::string body = trimmed(state_.commentDraft->body);
    // A blank body leaves the draft open, so the user can go on typing.
    if (body.empty()) {
        return;
    }
    // The draft goes before the call, so a canvas redrawn from inside it shows no draft.
    const CommentAnchor anchor = std::move(state_.commentDraft->anchor);
    state_.commentDraft.reset();
    callIfSet(callbacks_.onCreateComment, anchor, body);
}

void CanvasController::updateCommentDraftBody(std::string body) {
    if (state_.commentDraft) {
        state_.commentDraft->body = std::move(body);
    }
}

void CanvasController::cancelCommentDraft() noexcept {
    state_.commentDraft.reset();
}

void CanvasController::applyCommentReactions(const CanvasInputChanges& changes) noexcept {
    if ((changes.toolChanged && inputs_.activeTool != EditorTool::comment) ||
        changes.commentOverlaysTurnedOff) {
        state_.commentDraft.reset();
    }
}

std::vector<CommentPinPlacement> CanvasController::commentPinPlacements() const {
    std::vector<CommentPinPlacement> pins;
    if (!inputs_.showsCommentOverlays) {
        return pins;
    }
    const double renderScale = scale();
    for (const DesignComment& comment : inputs_.document.comments.all()) {
        if (const std::optional<Point> center = pinPosition(comment.anchor, displayLayout(), renderScale)) {
            const bool isSelected = comment.id == inputs_.selectedCommentId;
            pins.push_back({isSelected ? CanvasLayer::selectedCommentPin : CanvasLayer::commentPins,
                            comment.id, comment.status, *center});
        }
    }
    if (state_.commentDraft) {
        if (const std::optional<Point> center =
                pinPosition(state_.commentDraft->anchor, displayLayout(), renderScale)) {
            pins.push_back({CanvasLayer::commentDraftPin, std::nullopt, CommentStatus::open, *center});
        }
    }
    // The sort must be stable: pins of one layer keep the order of the document's comments, and
    // the later of two overlapping pins stays on top.
    std::stable_sort(pins.begin(), pins.end(),
                     [](const CommentPinPlacement& lhs, const CommentPinPlacement& rhs) {
                         return canvasLayerZIndex(lhs.layer) < canvasLayerZIndex(rhs.layer);
                     });
    return pins;
}

std::optional<CommentPinPlacement> CanvasController::commentPinAt(Point point) const {
    const double renderScale = scale();
    // The point comes in page units while pin centres are in view units: at a render scale of 2,
    // (10, 20) is tested as (20, 40).
    const Point inView{point.x * renderScale, point.y * renderScale};
    const double diameter = commentPinDiameter(renderScale);
    const std::vector<CommentPinPlacement> pins = commentPinPlacements();
    const auto topmost = std::find_if(pins.rbegin(), pins.rend(), [&](const CommentPinPlacement& pin) {
        return commentPinContains(pin.center, diameter, inView);
    });
    if (topmost == pins.rend()) {
        return std::nullopt;
    }
    return *topmost;
}

} // namespace zentik
