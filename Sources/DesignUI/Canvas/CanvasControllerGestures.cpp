/*
 * Turns drag updates and releases into reducer events or a creation preview, depending on the
 * active tool. For select and move, applyInteraction runs the reducer, copies its transition into
 * state_, snaps the drag preview and last of all performs the action through the callbacks. Shape
 * tools keep a preview made from the press and current points, and their release calls
 * onUseActiveTool; a release of the comment tool prepares a draft. An update must precede the
 * release for select and move, since updateDrag is what sends the press to the reducer.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "Platform/Error.hpp"

namespace zentik {

namespace {

// The tools whose gesture draws a shape preview and ends in onUseActiveTool.
bool drawsCreationPreview(EditorTool tool) noexcept {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a tool is added.
    switch (tool) {
    case EditorTool::frame:
    case EditorTool::rect:
    case EditorTool::ellipse:
    case EditorTool::text:
    case EditorTool::image:
        return true;
    case EditorTool::select:
    case EditorTool::move:
    case EditorTool::comment:
    case EditorTool::pan:
        break;
    }
    return false;
}

// What a text node drawn with the text tool starts its inline edit from.
constexpr const char* newTextNodeText = "New text";

bool feedsReducer(EditorTool tool) noexcept {
    return tool == EditorTool::select || tool == EditorTool::move;
}

template <class Case> bool holds(const CanvasInteractionState& state) noexcept {
    return std::holds_alternative<Case>(state.value);
}

} // namespace

void CanvasController::updateDrag(Point start, Point current, CanvasModifierKeys modifiers) {
    commitInlineTextEdit();
    const EditorTool tool = inputs_.activeTool;
    if (feedsReducer(tool)) {
        const CanvasInteractionState& state = state_.interactionState;
        // No separate press arrives: the first update of a gesture finds the canvas idle or
        // hovering and sends the press itself, at the start point, before the move. Later updates
        // send the move alone.
        if (holds<CanvasInteractionState::Idle>(state) || holds<CanvasInteractionState::Hovering>(state)) {
            applyInteraction(CanvasInteractionEvent::pointerDown(start), modifiers);
            // A press the reducer refused leaves the canvas at rest; a move while idle would hover.
            if (holds<CanvasInteractionState::Idle>(state_.interactionState)) {
                return;
            }
        }
        applyInteraction(CanvasInteractionEvent::pointerMoved(current), modifiers);
        return;
    }
    // The preview is built from the start and current points each time, so nothing of the previous
    // update needs to survive.
    clearTransientInteraction();
    if (drawsCreationPreview(tool)) {
        state_.creationPreview = CreationPreview{tool, start, current, modifiers};
    }
}

void CanvasController::endDrag(Point start, Point current, CanvasModifierKeys modifiers) {
    const EditorTool tool = inputs_.activeTool;
    if (feedsReducer(tool)) {
        applyInteraction(CanvasInteractionEvent::pointerUp(current), modifiers);
        return;
    }
    // Cleared before the callback, so a canvas redrawn from inside it no longer shows the creation
    // preview.
    clearTransientInteraction();
    if (tool == EditorTool::comment) {
        prepareCommentDraft(start, current);
        return;
    }
    if (drawsCreationPreview(tool) && callbacks_.onUseActiveTool) {
        const std::optional<NodeID> created = callbacks_.onUseActiveTool(start, current, modifiers);
        // Editing starts only if the callback returned the id of the new node; without one there
        // is nothing to attach the editor to.
        if (tool == EditorTool::text && created) {
            beginInlineTextEdit(*created, newTextNodeText);
        }
    }
}

void CanvasController::applyInteraction(const CanvasInteractionEvent& event, CanvasModifierKeys modifiers) {
    CanvasInteractionTransition transition;
    try {
        transition = reducer_.reduce(state_.interactionState, event, inputs_.document, inputs_.layout,
                                     inputs_.selection);
    } catch (const Error&) {
        // A broken tree or a drag that cannot start: the gesture is dropped and the next press starts afresh.
        const std::optional<CreationPreview> creation = state_.creationPreview;
        // The creation preview does not come from the reducer, so it is saved around the reset and
        // put back.
        clearTransientInteraction();
        state_.creationPreview = creation;
        return;
    }
    state_.interactionState = transition.state;
    state_.dragPreview = transition.dragPreview;
    state_.marqueePreview = transition.selectionPreview;
    state_.dropProposal = transition.dropProposal;
    const bool resizing = holds<CanvasInteractionState::Resizing>(state_.interactionState);
    if (!resizing) {
        state_.resizePreview.reset();
    }
    // Snapping needs the new state and the unsnapped preview, so it runs after both are stored and
    // then replaces the preview with the snapped one.
    auto [preview, guides] = snappedDragPreview(state_.interactionState, state_.dragPreview);
    state_.dragPreview = std::move(preview);
    // A resize keeps the guides of its own snapping.
    if (!resizing) {
        state_.snapGuides = std::move(guides);
    }
    if (!resizing && !holds<CanvasInteractionState::Dragging>(state_.interactionState)) {
        state_.snapGuides.clear();
        state_.dropProposal.reset();
    }
    // The action comes last because its callbacks may redraw the canvas or come back into the
    // controller, and must then find the new state complete.
    perform(transition.action, modifiers);
}

void CanvasController::perform(const CanvasInteractionAction& action, CanvasModifierKeys modifiers) {
    if (const auto* select = std::get_if<CanvasInteractionAction::Select>(&action.value)) {
        commitInlineTextEdit();
        callIfSet(callbacks_.onSelect, select->nodeId);
    } else if (const auto* selectMany = std::get_if<CanvasInteractionAction::SelectMany>(&action.value)) {
        commitInlineTextEdit();
        callIfSet(callbacks_.onSelectMany, selectMany->nodeIds);
    } else if (const auto* commit = std::get_if<CanvasInteractionAction::CommitDrag>(&action.value)) {
        commitInlineTextEdit();
        // This refers to the transition held by applyInteraction, not to state_, so it stays valid
        // if a callback resets the interaction.
        const DragSession& session = commit->session;
        if (session.draggedNodeIds.empty()) {
            return;
        }
        // The modifiers are those of the event that produced the action: for a release, option
        // held at that moment duplicates, whatever was held earlier in the drag.
        const auto& move = modifiers.contains(CanvasModifierKeys::option) ? callbacks_.onDuplicateMoveNodes
                                                                          : callbacks_.onMoveNodes;
        callIfSet(move, session.draggedNodeIds, session.startPointer, session.currentPointer);
        // A single node can be dragged without being selected first; it becomes the selection
        // after the move.
        if (session.draggedNodeIds.size() == 1 &&
            !inputs_.selection.contains(session.draggedNodeIds.front())) {
            callIfSet(callbacks_.onSelect, std::optional<NodeID>(session.draggedNodeIds.front()));
        }
    }
}

// Comment drafts, inline text edits and crop previews are left alone, since they outlast a single
// pointer gesture.
void CanvasController::clearTransientInteraction() {
    state_.interactionState = CanvasInteractionState::idle();
    state_.dragPreview.reset();
    state_.resizePreview.reset();
    state_.marqueePreview.reset();
    state_.creationPreview.reset();
    state_.dropProposal.reset();
    state_.snapGuides.clear();
}

std::optional<Rect> CanvasController::rawCreationPreviewFrame(const CreationPreview& preview) {
    return creationGestureRect(preview.start, preview.current, preview.modifiers);
}

std::optional<SnapResult> CanvasController::creationPreviewSnap() const {
    const std::optional<CreationPreview>& preview = state_.creationPreview;
    if (!preview || !drawsCreationPreview(preview->tool)) {
        return std::nullopt;
    }
    const std::optional<Rect> raw = rawCreationPreviewFrame(*preview);
    if (!raw) {
        return std::nullopt;
    }
    // The snapped frame serves the preview; endDrag hands onUseActiveTool the raw points.
    return snappedCreationRect(*raw, inputs_.document, inputs_.layout);
}

std::optional<Rect> CanvasController::creationPreviewFrame() const {
    const std::optional<SnapResult> snap = creationPreviewSnap();
    return snap ? std::optional(snap->frame) : std::nullopt;
}

} // namespace zentik
