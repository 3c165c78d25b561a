#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// One pointer event of a canvas gesture, in canvas coordinates.
struct CanvasInteractionEvent {
    struct PointerDown {
        Point point;
        friend bool operator==(const PointerDown&, const PointerDown&) = default;
    };
    struct PointerMoved {
        Point point;
        friend bool operator==(const PointerMoved&, const PointerMoved&) = default;
    };
    struct PointerUp {
        Point point;
        friend bool operator==(const PointerUp&, const PointerUp&) = default;
    };
    struct ModifierKeysChanged {
        CanvasModifierKeys keys;
        friend bool operator==(const ModifierKeysChanged&, const ModifierKeysChanged&) = default;
    };
    // The gesture was abandoned.
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };

    std::variant<PointerDown, PointerMoved, PointerUp, ModifierKeysChanged, Cancel> value;

    static CanvasInteractionEvent pointerDown(Point point) { return {PointerDown{point}}; }
    static CanvasInteractionEvent pointerMoved(Point point) { return {PointerMoved{point}}; }
    static CanvasInteractionEvent pointerUp(Point point) { return {PointerUp{point}}; }
    static CanvasInteractionEvent modifierKeysChanged(CanvasModifierKeys keys) {
        return {ModifierKeysChanged{keys}};
    }
    static CanvasInteractionEvent cancel() { return {Cancel{}}; }

    friend bool operator==(const CanvasInteractionEvent&, const CanvasInteractionEvent&) = default;
};

// A press that has not become a drag, or the marquee it draws.
struct CanvasSelectionSession {
    Point startPoint;
    Point currentPoint;
    // The node under the press point.
    std::optional<NodeID> hitNodeId;

    Point translation() const noexcept {
        return {currentPoint.x - startPoint.x, currentPoint.y - startPoint.y};
    }

    friend bool operator==(const CanvasSelectionSession&, const CanvasSelectionSession&) = default;
};

struct CanvasPanSession {
    Point startPoint;
    Point currentPoint;

    friend bool operator==(const CanvasPanSession&, const CanvasPanSession&) = default;
};

// What the canvas is doing between two events. The reducer makes hovering, selecting, dragging and idle;
// the canvas view puts resizing, panning and text editing in place itself.
struct CanvasInteractionState {
    struct Hovering {
        std::optional<NodeID> nodeId;
        friend bool operator==(const Hovering&, const Hovering&) = default;
    };
    struct Selecting {
        CanvasSelectionSession session;
        friend bool operator==(const Selecting&, const Selecting&) = default;
    };
    struct Dragging {
        DragSession session;
        friend bool operator==(const Dragging&, const Dragging&) = default;
    };
    struct Resizing {
        ResizeSession session;
        friend bool operator==(const Resizing&, const Resizing&) = default;
    };
    struct Panning {
        CanvasPanSession session;
        friend bool operator==(const Panning&, const Panning&) = default;
    };
    struct TextEditing {
        NodeID nodeId;
        friend bool operator==(const TextEditing&, const TextEditing&) = default;
    };
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };

    std::variant<Hovering, Selecting, Dragging, Resizing, Panning, TextEditing, Idle> value = Idle{};

    static CanvasInteractionState hovering(std::optional<NodeID> nodeId) {
        return {Hovering{std::move(nodeId)}};
    }
    static CanvasInteractionState selecting(CanvasSelectionSession session) {
        return {Selecting{std::move(session)}};
    }
    static CanvasInteractionState dragging(DragSession session) { return {Dragging{std::move(session)}}; }
    static CanvasInteractionState resizing(ResizeSession session) { return {Resizing{std::move(session)}}; }
    static CanvasInteractionState panning(CanvasPanSession session) { return {Panning{session}}; }
    static CanvasInteractionState textEditing(NodeID nodeId) { return {TextEditing{std::move(nodeId)}}; }
    static CanvasInteractionState idle() { return {Idle{}}; }

    friend bool operator==(const CanvasInteractionState&, const CanvasInteractionState&) = default;
};

// What the caller carries out after an event.
struct CanvasInteractionAction {
    // Make this node the only selected one; none clears the selection.
    struct Select {
        std::optional<NodeID> nodeId;
        friend bool operator==(const Select&, const Select&) = default;
    };
    // Select exactly these nodes, in this order; an empty list clears the selection.
    struct SelectMany {
        std::vector<NodeID> nodeIds;
        friend bool operator==(const SelectMany&, const SelectMany&) = default;
    };
    // The drag ended at the session's current pointer: move the dragged nodes.
    struct CommitDrag {
        DragSession session;
        friend bool operator==(const CommitDrag&, const CommitDrag&) = default;
    };
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };

    std::variant<Select, SelectMany, CommitDrag, None> value = None{};

    static CanvasInteractionAction select(std::optional<NodeID> nodeId) {
        return {Select{std::move(nodeId)}};
    }
    static CanvasInteractionAction selectMany(std::vector<NodeID> nodeIds) {
        return {SelectMany{std::move(nodeIds)}};
    }
    static CanvasInteractionAction commitDrag(DragSession session) {
        return {CommitDrag{std::move(session)}};
    }
    static CanvasInteractionAction none() { return {None{}}; }

    friend bool operator==(const CanvasInteractionAction&, const CanvasInteractionAction&) = default;
};

// The next state, the one action to carry out, and what the canvas draws until the next event.
struct CanvasInteractionTransition {
    CanvasInteractionState state;
    CanvasInteractionAction action;
    // The dragged nodes' frames.
    std::optional<DragPreview> dragPreview;
    // The marquee.
    std::optional<Rect> selectionPreview;
    // Where the dragged node would land; none also when the negotiator could not tell.
    std::optional<DropProposal> dropProposal;

    friend bool operator==(const CanvasInteractionTransition&, const CanvasInteractionTransition&) = default;
};

// Turns each pointer event into the canvas's next state. Carries only its configuration; the caller keeps
// the state between events and passes the document, its layout and the selection every time.
struct CanvasInteractionReducer {
    // How far, in canvas points along either axis, a press must travel to become a drag or a marquee.
    // Travelling exactly this far counts.
    double dragThreshold;
    HitTestOptions hitTestOptions;

    CanvasInteractionReducer(double dragThreshold, HitTestOptions hitTestOptions)
        : dragThreshold(dragThreshold), hitTestOptions(hitTestOptions) {}

    // A press starts a selecting session from any state; a press that travels from a node drags the
    // selection when the node or one of its ancestors is selected, draws a marquee from a container with
    // children, and otherwise drags the node alone. Pages are never dragged: a node under a selected page
    // is dragged alone. A release ends the gesture as a click, a marquee or a
    // drag commit. Passes on the document's integrity and child-listing errors and DragError; a drop proposal
    // that fails is left out of the transition instead.
    CanvasInteractionTransition reduce(const CanvasInteractionState& state,
                                       const CanvasInteractionEvent& event, const DesignDocument& document,
                                       const ResolvedLayout& layout, const SelectionState& selection) const;

  private:
    CanvasInteractionTransition pointerMoved(Point point, const CanvasInteractionState& state,
                                             const DesignDocument& document, const ResolvedLayout& layout,
                                             const SelectionState& selection) const;
    CanvasInteractionTransition pressTravelled(const CanvasSelectionSession& press, Point point,
                                               const DesignDocument& document, const ResolvedLayout& layout,
                                               const SelectionState& selection) const;
    CanvasInteractionTransition pointerUp(Point point, const CanvasInteractionState& state,
                                          const DesignDocument& document, const ResolvedLayout& layout) const;
    // The selection without its pages when the hit node or one of its ancestors is selected, the hit node
    // alone when its nearest selected ancestor is a page; none otherwise, and for a hit page.
    std::optional<std::vector<NodeID>> dragNodeIdsFromExistingSelection(const NodeID& hitNodeId,
                                                                        const SelectionState& selection,
                                                                        const DesignDocument& document) const;
    std::optional<NodeID> hit(Point point, const DesignDocument& document,
                              const ResolvedLayout& layout) const;
    bool isPastThreshold(Point from, Point to) const noexcept;
};

} // namespace zentik
