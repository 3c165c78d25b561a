/*
 * Turns pointer events into canvas gesture states: a press opens a selecting session, travel past
 * the threshold makes it a marquee or a drag, and a release ends it with an action for the caller.
 * State comes in as an argument and goes back inside the transition, so each result has to be fed
 * into the next call. The press point and the node hit there are fixed at the press and decide
 * everything that follows. Moves only produce previews; selection changes and drag commits come
 * out of releases alone.
 */
#include "DesignInteraction/CanvasInteractionState.hpp"

#include "DesignDocument/AncestorWalk.hpp"
#include "DesignDocument/NodeTypeGroups.hpp"
#include "DesignInteraction/MultiSelection.hpp"

#include <cmath>
#include <cstddef>

namespace zentik {

namespace {

using Transition = CanvasInteractionTransition;
using State = CanvasInteractionState;
using Action = CanvasInteractionAction;

// The larger of the two axis offsets, not the straight-line length.
double travel(Point from, Point to) noexcept {
    const double dx = std::abs(to.x - from.x);
    const double dy = std::abs(to.y - from.y);
    // From (10, 10) to (13, 6) the offsets are 3 and 4, so the travel is 4, where the straight
    // line would be 5.
    return dx < dy ? dy : dx;
}

// A container with children: a press that travels from its empty area draws a marquee over them instead of
// dragging it.
bool isSpreading(const std::optional<NodeID>& id, const DesignDocument& document) {
    // A missing id and an id the document does not know both give null here, and so count as not
    // spreading.
    const DesignNode* node = id ? document.find(*id) : nullptr;
    return node != nullptr && !node->children.empty() && isContainerType(node->type);
}

// The nearest selected node above `id` by parent links; null when there is none (a parent cycle counts as
// none).
const DesignNode* nearestSelectedAncestor(const NodeID& id, const SelectionState& selection,
                                          const DesignDocument& document) {
    const std::optional<NodeID> ancestorId = nearestAncestorId(
        document, id, [&selection](const NodeID& parentId) { return selection.contains(parentId); });
    return ancestorId ? document.find(*ancestorId) : nullptr;
}

// An id the document does not know is not a page, so the filter below keeps it.
bool isPage(const NodeID& id, const DesignDocument& document) {
    const DesignNode* node = document.find(id);
    return node != nullptr && node->type == NodeType::page;
}

// The selected ids a drag may move: pages stay where they are.
std::vector<NodeID> selectedNodeIdsWithoutPages(const SelectionState& selection,
                                                const DesignDocument& document) {
    // Selection order is kept, and the result is empty when only pages are selected.
    std::vector<NodeID> ids;
    for (const NodeID& id : selection.selectedNodeIds()) {
        if (!isPage(id, document)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The state stays selecting while the marquee is drawn, so every move decides afresh between click
// and marquee. The hit node is carried along because the release needs it for the same decision.
Transition marquee(const CanvasSelectionSession& press, Point point) {
    return Transition{State::selecting({press.startPoint, point, press.hitNodeId}), Action::none(),
                      std::nullopt, rectContaining(press.startPoint, point), std::nullopt};
}

// The frames to draw and, when the negotiator can tell, where the node would land. A proposal that fails on
// an inconsistent document only goes missing from the preview; any other failure passes.
Transition dragging(DragSession session, const DesignDocument& document, const ResolvedLayout& layout) {
    std::optional<DropProposal> proposal;
    try {
        proposal = DropNegotiator().proposal(session, document, layout);
    } catch (const DropNegotiatorError&) {
    } catch (const DesignDocumentError&) {
    }
    // The preview has to be taken before the session is moved into the state on the next line.
    DragPreview preview = DragController().preview(session);
    return Transition{State::dragging(std::move(session)), Action::none(), std::move(preview), std::nullopt,
                      std::move(proposal)};
}

} // namespace

CanvasInteractionTransition CanvasInteractionReducer::reduce(const CanvasInteractionState& state,
                                                             const CanvasInteractionEvent& event,
                                                             const DesignDocument& document,
                                                             const ResolvedLayout& layout,
                                                             const SelectionState& selection) const {
    using Event = CanvasInteractionEvent;
    if (const auto* down = std::get_if<Event::PointerDown>(&event.value)) {
        // Whatever gesture was in progress is dropped without an action. Both points start at the
        // press, so the translation begins at zero.
        return Transition{State::selecting({down->point, down->point, hit(down->point, document, layout)}),
                          Action::none()};
    }
    if (const auto* moved = std::get_if<Event::PointerMoved>(&event.value)) {
        return pointerMoved(moved->point, state, document, layout, selection);
    }
    if (const auto* up = std::get_if<Event::PointerUp>(&event.value)) {
        return pointerUp(up->point, state, document, layout);
    }
    // The state passes through untouched, so pressing or letting go of a key does not end a
    // gesture.
    if (std::holds_alternative<Event::ModifierKeysChanged>(event.value)) {
        return Transition{state, Action::none()};
    }
    // Only a cancel is left here. It discards the session with no action, so an abandoned drag
    // commits nothing.
    return Transition{State::idle(), Action::none()};
}

CanvasInteractionTransition CanvasInteractionReducer::pointerMoved(Point point,
                                                                   const CanvasInteractionState& state,
                                                                   const DesignDocument& document,
                                                                   const ResolvedLayout& layout,
                                                                   const SelectionState& selection) const {
    if (const auto* selecting = std::get_if<State::Selecting>(&state.value)) {
        const CanvasSelectionSession& press = selecting->session;
        // Travel is measured from the press, not from the previous move. Pulling the pointer back
        // inside the threshold therefore removes the marquee and makes the press a click again.
        if (!isPastThreshold(press.startPoint, point)) {
            return Transition{State::selecting({press.startPoint, point, press.hitNodeId}), Action::none()};
        }
        if (!press.hitNodeId) {
            return marquee(press, point);
        }
        return pressTravelled(press, point, document, layout, selection);
    }
    if (const auto* drag = std::get_if<State::Dragging>(&state.value)) {
        // No threshold applies once a drag has begun; it is checked again only on release.
        return dragging(DragController().update(drag->session, point), document, layout);
    }
    if (const auto* resize = std::get_if<State::Resizing>(&state.value)) {
        return Transition{State::resizing(ResizeController().update(resize->session, point)), Action::none()};
    }
    if (const auto* pan = std::get_if<State::Panning>(&state.value)) {
        return Transition{State::panning({pan->session.startPoint, point}), Action::none()};
    }
    if (std::holds_alternative<State::Idle>(state.value)) {
        return Transition{State::hovering(hit(point, document, layout)), Action::none()};
    }
    // Hovering keeps the node it rests over, and text editing ignores the pointer.
    return Transition{state, Action::none()};
}

CanvasInteractionTransition CanvasInteractionReducer::pressTravelled(const CanvasSelectionSession& press,
                                                                     Point point,
                                                                     const DesignDocument& document,
                                                                     const ResolvedLayout& layout,
                                                                     const SelectionState& selection) const {
    // The caller has already handled a press on nothing, so the optional holds a value here.
    const NodeID& hitNodeId = *press.hitNodeId;
    std::optional<std::vector<NodeID>> dragged =
        dragNodeIdsFromExistingSelection(hitNodeId, selection, document);
    // The selection is asked first, so a selected container with children is dragged, while an
    // unselected one with no selected ancestor gets a marquee.
    if (!dragged) {
        if (isSpreading(hitNodeId, document)) {
            return marquee(press, point);
        }
        dragged = std::vector<NodeID>{hitNodeId};
    }
    // The drag starts where the press did, so the nodes jump to the pointer at once.
    const DragController controller;
    DragSession session =
        controller.update(controller.beginDrag(*dragged, press.startPoint, document, layout), point);
    return dragging(std::move(session), document, layout);
}

CanvasInteractionTransition CanvasInteractionReducer::pointerUp(Point point,
                                                                const CanvasInteractionState& state,
                                                                const DesignDocument& document,
                                                                const ResolvedLayout& layout) const {
    // Measured from the press to the release, wherever the last move went.
    if (const auto* selecting = std::get_if<State::Selecting>(&state.value)) {
        const CanvasSelectionSession& press = selecting->session;
        // The selecting state does not record whether a marquee was showing, so the rule from the
        // moves is applied again. A press on a childless node released far away with no move in
        // between is still a click on that node.
        if (isPastThreshold(press.startPoint, point) &&
            (!press.hitNodeId || isSpreading(press.hitNodeId, document))) {
            return Transition{State::idle(), Action::selectMany(MarqueeSelectionEngine().selectNodes(
                                                 rectContaining(press.startPoint, point), document, layout))};
        }
        return Transition{State::idle(), Action::select(press.hitNodeId)};
    }
    if (const auto* drag = std::get_if<State::Dragging>(&state.value)) {
        const DragSession& session = drag->session;
        // With a threshold of 4, a drag from x = 100 out to 150 and back to 102 has travelled 2 on
        // release, so nothing is committed.
        if (isPastThreshold(session.startPointer, point)) {
            return Transition{State::idle(), Action::commitDrag(DragController().update(session, point))};
        }
        // Released where it started: a click on the first dragged node.
        std::optional<NodeID> first;
        // Calling front() on an empty list is undefined; without a dragged node the selection is
        // cleared instead.
        if (!session.draggedNodeIds.empty()) {
            first = session.draggedNodeIds.front();
        }
        return Transition{State::idle(), Action::select(std::move(first))};
    }
    // These end without an action, and must be caught before the hit test below, which would
    // change the selection.
    if (std::holds_alternative<State::Resizing>(state.value) ||
        std::holds_alternative<State::Panning>(state.value)) {
        return Transition{State::idle(), Action::none()};
    }
    // Idle, hovering and text editing hold no press, so the node under the release point is
    // selected, or the selection cleared if there is none.
    return Transition{State::idle(), Action::select(hit(point, document, layout))};
}

std::optional<std::vector<NodeID>> CanvasInteractionReducer::dragNodeIdsFromExistingSelection(
    const NodeID& hitNodeId, const SelectionState& selection, const DesignDocument& document) const {
    // A hit page gives none even when it is selected itself, so pressing it does not drag the
    // other selected nodes.
    if (selection.isEmpty() || isPage(hitNodeId, document)) {
        return std::nullopt;
    }
    // Tested before the ancestors, so a selected node under a selected page still takes the whole
    // selection along instead of moving alone.
    if (selection.contains(hitNodeId)) {
        return selectedNodeIdsWithoutPages(selection, document);
    }
    // The nearest selected ancestor decides: with a page and a frame inside it both selected, a
    // press on a child of the frame finds the frame, and the selection moves without the page.
    const DesignNode* ancestor = nearestSelectedAncestor(hitNodeId, selection, document);
    if (ancestor == nullptr) {
        return std::nullopt;
    }
    // Pages are never dragged: under a selected page the pressed node moves alone.
    if (ancestor->type == NodeType::page) {
        return std::vector<NodeID>{hitNodeId};
    }
    // The hit node is not in this list itself; its selected ancestor is.
    return selectedNodeIdsWithoutPages(selection, document);
}

std::optional<NodeID> CanvasInteractionReducer::hit(Point point, const DesignDocument& document,
                                                    const ResolvedLayout& layout) const {
    const std::optional<HitTestResult> result =
        HitTestEngine().hitTest(point, document, layout, hitTestOptions);
    if (!result) {
        return std::nullopt;
    }
    return result->nodeId;
}

bool CanvasInteractionReducer::isPastThreshold(Point from, Point to) const noexcept {
    // With a threshold of 0 even a press that has not moved passes.
    return travel(from, to) >= dragThreshold;
}

} // namespace zentik
