/*
 * Runs the resizing of a single selected node and previews its effect on the whole document. Each
 * update advances a session held in the interaction state and stores a snapped frame beside it;
 * the release clears both and reports the frame through onResizeNode. From session and frame, a
 * copy of the document is resized, laid out and drawn, then kept in a memo. displayLayout and
 * previewedCommands choose between that preview and the current inputs, and other parts of the
 * controller read the canvas through them.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Error.hpp"

namespace zentik {

namespace {

// The copy of the document with the resize to `frame` applied, laid out at the page size and drawn. The
// command is not validated: the preview shows what the pointer asks for. Any failure gives none, and the
// canvas shows the current document.
std::optional<ResizeDocumentPreview> resizedDocument(const ResizeSession& session, const Rect& frame,
                                                     const CanvasInputs& inputs) {
    try {
        const AnyEditorCommand command = ResizeController{}.resizeCommand(session, frame, inputs.document);
        // The command is applied to a copy, so the document in the inputs stays as it was however
        // the preview turns out.
        DesignDocument copy = inputs.document;
        command.apply(copy);
        ResizeDocumentPreview preview;
        preview.layout = LayoutEngine().layout(copy, inputs.pageSize);
        preview.commands = RenderCommandBuilder().buildCommands(copy, preview.layout);
        return preview;
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<ResizeHandleHitTarget> CanvasController::resizeHandleHitTargets(double displayScale) const {
    const std::vector<NodeID>& selected = inputs_.selection.selectedNodeIds();
    if (selected.size() != 1) {
        return {};
    }
    // The committed layout is used, not the displayed one, so the press areas stay where they were
    // while a resize is previewed.
    const ResolvedNodeLayout* entry = inputs_.layout[selected.front()];
    if (entry == nullptr) {
        return {};
    }
    const double side = resizeHandlePressSide(displayScale);
    std::vector<ResizeHandleHitTarget> targets;
    for (ResizeHandle handle : allCases<ResizeHandle>()) {
        const Point centre = resizeHandleAnchor(entry->globalFrame, handle);
        // The square is centred on the anchor: with a side of 8, an anchor at (100, 50) gives an
        // origin of (96, 46).
        targets.push_back({selected.front(), handle, {centre.x - side / 2, centre.y - side / 2, side, side}});
    }
    return targets;
}

void CanvasController::updateResize(const NodeID& id, ResizeHandle handle, Point start, Point current) {
    commitInlineTextEdit();
    // Brings the canvas back to rest when a step cannot be shown, so no frame or guide of an
    // earlier step lingers.
    const auto rest = [this] {
        state_.interactionState = CanvasInteractionState::idle();
        state_.resizePreview.reset();
        state_.snapGuides.clear();
    };
    const Point travel{current.x - start.x, current.y - start.y};
    // Even finite points can lie so far apart that their difference overflows.
    if (!travel.isFinite()) {
        rest();
        return;
    }
    const ResizeController resizes{};
    ResizeSession session;
    Point pointer = current;
    const auto* running = std::get_if<CanvasInteractionState::Resizing>(&state_.interactionState.value);
    // A running session for the same node and handle goes on from its own start point, and only
    // the travel is taken from the caller. With a session start of x 10, a call from 12 to 20
    // travels 8 and puts the pointer at 18. Another node or handle begins a new session.
    if (running != nullptr && running->session.nodeId == id && running->session.handle == handle) {
        session = running->session;
        pointer = {session.startPointer.x + travel.x, session.startPointer.y + travel.y};
    } else {
        try {
            session = resizes.beginResize(id, handle, start, inputs_.document, inputs_.layout,
                                          canvasResizeMinimumSize);
        } catch (const Error&) {
            rest();
            return;
        }
    }
    // The session is fed the unsnapped pointer, and snapping is applied to the frame that results.
    // One step's snap therefore does not carry over into the next.
    session = resizes.update(session, pointer);
    const SnapResult snapped =
        snappedResizeFrame(id, resizes.preview(session).frame, handle, inputs_.document, inputs_.layout);
    // A frame far out on the canvas can overflow: no preview for it.
    if (!snapped.frame.isFinite()) {
        rest();
        return;
    }
    state_.interactionState = CanvasInteractionState::resizing(session);
    state_.resizePreview = ResizePreview{snapped.frame};
    state_.snapGuides = snapped.guides;
}

void CanvasController::endResize(const NodeID& id, ResizeHandle handle, Point start, Point end) {
    // A press on a handle released where it began is no resize: nothing is committed.
    if (start == end) {
        state_.resizePreview.reset();
        state_.interactionState = CanvasInteractionState::idle();
        state_.snapGuides.clear();
        return;
    }
    // One last step brings the frame to the release point. If that step fails, the frame stays
    // empty, yet the callback below is still called with the points.
    updateResize(id, handle, start, end);
    std::optional<Rect> frame;
    if (state_.resizePreview) {
        frame = state_.resizePreview->frame;
    }
    // The frame has been copied out, so the state can be cleared before the callback and a canvas
    // redrawn from inside it shows no preview.
    state_.resizePreview.reset();
    state_.interactionState = CanvasInteractionState::idle();
    state_.snapGuides.clear();
    callIfSet(callbacks_.onResizeNode, id, handle, start, end, frame);
}

std::optional<ResizedNodeFrame> CanvasController::resizedNodeFrame() const {
    const auto* running = std::get_if<CanvasInteractionState::Resizing>(&state_.interactionState.value);
    // Both halves are required: the session names the node, and the preview holds its snapped
    // frame.
    if (running == nullptr || !state_.resizePreview) {
        return std::nullopt;
    }
    return ResizedNodeFrame{running->session.nodeId, state_.resizePreview->frame};
}

const ResizeDocumentPreview* CanvasController::resizeDocumentPreview() const {
    const auto* running = std::get_if<CanvasInteractionState::Resizing>(&state_.interactionState.value);
    if (running == nullptr || !state_.resizePreview) {
        return nullptr;
    }
    const Rect& frame = state_.resizePreview->frame;
    ResizePreviewMemo* memo = resizePreviewMemo_ ? &*resizePreviewMemo_ : nullptr;
    if (memo == nullptr || memo->inputsVersion != inputsVersion_ || memo->session != running->session ||
        memo->frame != frame) {
        // A failed preview is remembered too, as an empty one, so the layout is not tried again
        // until the inputs, session or frame change.
        resizePreviewMemo_ = ResizePreviewMemo{inputsVersion_, running->session, frame,
                                               resizedDocument(running->session, frame, inputs_)};
        memo = &*resizePreviewMemo_;
    }
    return memo->preview ? &*memo->preview : nullptr;
}

const ResolvedLayout& CanvasController::displayLayout() const {
    // The reference may point into the memo, so it holds only until the preview is built again.
    const ResizeDocumentPreview* preview = resizeDocumentPreview();
    return preview != nullptr ? preview->layout : inputs_.layout;
}

const std::vector<RenderCommand>& CanvasController::previewedCommands() const {
    const ResizeDocumentPreview* preview = resizeDocumentPreview();
    // The resize preview's commands are built from the document copy and carry no crop preview;
    // the crop's own commands are used when no resize preview exists.
    return preview != nullptr ? preview->commands : imageCropPreviewCommands();
}

} // namespace zentik
