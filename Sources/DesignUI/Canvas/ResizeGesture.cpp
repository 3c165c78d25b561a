/*
 * Carries a resize-handle drag through its steps without touching the real document. Each pointer
 * step goes through stepResize, which keeps the session, the snapped frame and its guides in the
 * gesture. The preview cache reads that state and lays out a copy of the document with the frame
 * applied, and finishResize hands over the last frame and clears the gesture.
 */
#include "DesignUI/Canvas/ResizeGesture.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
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
        // The command changes a copy, since the next step starts again from `inputs.document` as
        // it stands.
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

std::vector<ResizeHandleHitTarget> resizeHandleHitTargets(const SelectionState& selection,
                                                          const ResolvedLayout& layout, double displayScale) {
    const std::vector<NodeID>& selected = selection.selectedNodeIds();
    if (selected.size() != 1) {
        return {};
    }
    const ResolvedNodeLayout* entry = layout[selected.front()];
    if (entry == nullptr) {
        return {};
    }
    const double side = resizeHandlePressSide(displayScale);
    std::vector<ResizeHandleHitTarget> targets;
    for (ResizeHandle handle : allCases<ResizeHandle>()) {
        const Point centre = resizeHandleAnchor(entry->globalFrame, handle);
        // The square is centred on the handle: at scale 1 the side is 24, so an anchor at (100,
        // 50) gives a rect from (88, 38) to (112, 62).
        targets.push_back({selected.front(), handle, {centre.x - side / 2, centre.y - side / 2, side, side}});
    }
    return targets;
}

void stepResize(TransientGesture& gesture, const CanvasInputs& inputs, const NodeID& id, ResizeHandle handle,
                Point start, Point current) {
    const auto rest = [&gesture] { gesture = TransientGesture{}; };
    const Point travel{current.x - start.x, current.y - start.y};
    // The difference of two finite points can still overflow, and an infinite travel must not
    // reach the session.
    if (!travel.isFinite()) {
        rest();
        return;
    }
    const ResizeController resizes{};
    ResizeSession session;
    Point pointer = current;
    const auto* running = std::get_if<TransientGesture::Resize>(&gesture.value);
    if (running != nullptr && running->session.nodeId == id && running->session.handle == handle) {
        session = running->session;
        // Later steps use only the travel, so a `start` that differs from the session's does not
        // make the frame jump: with a session begun at (10, 10), a step from (12, 10) to (20, 10)
        // puts the pointer at (18, 10).
        pointer = {session.startPointer.x + travel.x, session.startPointer.y + travel.y};
    } else {
        try {
            session = resizes.beginResize(id, handle, start, inputs.document, inputs.layout,
                                          canvasResizeMinimumSize);
        } catch (const Error&) {
            rest();
            return;
        }
    }
    session = resizes.update(session, pointer);
    // Snapping takes the session's own frame and its result goes only into the preview, so one
    // step's snap does not carry over into the next.
    const SnapResult snapped =
        snappedResizeFrame(id, resizes.preview(session).frame, handle, inputs.document, inputs.layout);
    // A frame far out on the canvas can overflow: no preview for it.
    if (!snapped.frame.isFinite()) {
        rest();
        return;
    }
    gesture = {TransientGesture::Resize{session, ResizePreview{snapped.frame}, snapped.guides}};
}

std::optional<Rect> finishResize(TransientGesture& gesture) {
    std::optional<Rect> frame;
    if (const std::optional<ResizePreview> preview = gesture.resizePreview()) {
        frame = preview->frame;
    }
    // The frame is copied out before this, which clears the preview; a gesture of another kind is
    // cleared as well.
    gesture = TransientGesture{};
    return frame;
}

std::optional<ResizedNodeFrame> resizedNodeFrame(const TransientGesture& gesture) {
    const auto* running = std::get_if<TransientGesture::Resize>(&gesture.value);
    if (running == nullptr) {
        return std::nullopt;
    }
    return ResizedNodeFrame{running->session.nodeId, running->preview.frame};
}

const ResizeDocumentPreview* ResizeDocumentPreviewCache::preview(const TransientGesture& gesture,
                                                                 const CanvasInputs& inputs,
                                                                 std::uint64_t inputsVersion) const {
    const auto* running = std::get_if<TransientGesture::Resize>(&gesture.value);
    if (running == nullptr) {
        return nullptr;
    }
    const Rect& frame = running->preview.frame;
    // `inputs` itself is not compared, so the caller must pass a new `inputsVersion` whenever the
    // document or the page size changes, or the old preview is given again.
    if (!memo_ || memo_->inputsVersion != inputsVersion || memo_->session != running->session ||
        memo_->frame != frame) {
        // A failed layout is kept too, as an empty preview, so that it is not tried again at every
        // paint.
        memo_ =
            Memo{inputsVersion, running->session, frame, resizedDocument(running->session, frame, inputs)};
    }
    return memo_->preview ? &*memo_->preview : nullptr;
}

} // namespace zentik
