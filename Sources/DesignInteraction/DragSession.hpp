#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "Platform/Error.hpp"

#include <map>
#include <optional>
#include <vector>

namespace zentik {

// One drag in progress, from the press that became a drag until release. Replaced on every pointer move,
// never changed in place. Points are canvas coordinates.
struct DragSession {
    // As the caller gave them, order and repeats kept.
    std::vector<NodeID> draggedNodeIds;
    // The first dragged node's parent when the drag began.
    std::optional<NodeID> sourceParentId;
    // Global frame of each dragged node when the drag began; a repeated id has one entry.
    std::map<NodeID, Rect> originalFrames;
    Point startPointer;
    Point currentPointer;

    // How far the pointer moved since the start.
    Point translation() const noexcept {
        return {currentPointer.x - startPointer.x, currentPointer.y - startPointer.y};
    }

    friend bool operator==(const DragSession&, const DragSession&) = default;
};

// The frames the canvas draws the dragged nodes at.
struct DragPreview {
    std::map<NodeID, Rect> framesByNodeId;

    // The node's preview frame; none for a node that is not dragged.
    std::optional<Rect> operator[](const NodeID& id) const;

    friend bool operator==(const DragPreview&, const DragPreview&) = default;
};

enum class DragErrorCase { layoutMissing, nodeIsNotFreeformMovable, emptySelection, unsupportedMultiDrag };

// What stops a drag from starting or from becoming a move; the payload is the node of the cases that name
// one. It has no sentence of its own: what() is its textual form ("layoutMissing(<id>)", "emptySelection"),
// for a window that shows an error's text.
class DragError : public CaseError<DragErrorCase, std::optional<NodeID>> {
  public:
    // A dragged node has no entry in the resolved layout.
    static DragError layoutMissing(NodeID id);
    // The single dragged node is placed by its row or column and cannot take coordinates.
    static DragError nodeIsNotFreeformMovable(NodeID id);
    // No node ids, or the first names no node.
    static DragError emptySelection();
    // A move was asked for anything but exactly one existing node.
    static DragError unsupportedMultiDrag();

    const std::optional<NodeID>& nodeId() const noexcept { return payload(); }

  private:
    DragError(Case errorCase, std::optional<NodeID> id);
};

// Starts, advances and finishes drags. Carries nothing between calls.
struct DragController {
    // Fails with emptySelection for no ids or a first id naming no node (only the first is looked up in the
    // document), then with layoutMissing naming the first id without a layout entry.
    DragSession beginDrag(const std::vector<NodeID>& nodeIds, Point pointer, const DesignDocument& document,
                          const ResolvedLayout& layout) const;
    DragSession update(const DragSession& session, Point pointer) const;
    // Every original frame moved by the translation, sizes kept.
    DragPreview preview(const DragSession& session) const;
    // An UpdateAbsolutePositionCommand moving the one dragged node's authored position by the translation.
    // Fails with unsupportedMultiDrag unless exactly one existing node is dragged, and with
    // nodeIsNotFreeformMovable for a node its container places.
    AnyEditorCommand dropCommand(const DragSession& session, const DesignDocument& document) const;
};

} // namespace zentik
