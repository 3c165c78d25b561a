#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zentik {

// Commands that move a node between the flow of its parent and a floating position, or move a floating node.
// Positions are x and y of the authored layout, in the parent's coordinates. Only
// UpdateAbsolutePositionCommand refuses locked nodes. All but UpdateAbsolutePositionCommand undo by restoring
// `before` whole.

// Sets a node's positioning mode, for a floating mode optionally its position, and for an in-flow node
// optionally its final place among its siblings. The parent's direction is not consulted.
struct SetPositioningModeCommand final : ClonableCommand<SetPositioningModeCommand> {
    NodeID nodeId;
    PositioningMode positioning = PositioningMode::inFlow;
    std::optional<Point> localPosition;
    std::optional<std::int64_t> insertionIndex;

    SetPositioningModeCommand(NodeID nodeId, PositioningMode positioning,
                              std::optional<Point> localPosition = std::nullopt,
                              std::optional<std::int64_t> insertionIndex = std::nullopt)
        : nodeId(std::move(nodeId)), positioning(positioning), localPosition(localPosition),
          insertionIndex(insertionIndex) {}

    std::string label() const override { return "Set positioning"; }
    // nodeNotFound; invalidNodeType for a page. With an insertion index: invalidParent naming the node
    // without a parent, or the missing parent; invalidIndex unless in flow and 0 <= index < child count.
    void validate(const DesignDocument& document) const override;
    // In flow clears x and y; a floating mode takes the local position when one is given.
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Moves a node under another parent (its own one included) as the last child, floating as an overlay at x, y.
// The target's direction is not consulted.
struct ReparentAsOverlayCommand final : ClonableCommand<ReparentAsOverlayCommand> {
    NodeID nodeId;
    NodeID targetParentId;
    double x = 0;
    double y = 0;

    ReparentAsOverlayCommand(NodeID nodeId, NodeID targetParentId, double x, double y)
        : nodeId(std::move(nodeId)), targetParentId(std::move(targetParentId)), x(x), y(y) {}

    std::string label() const override { return "Reparent as overlay"; }
    // nodeNotFound; parentNotFound for the target; invalidNodeType for a page; invalidParent naming the
    // target when it is a text, the node itself, or inside the node's subtree.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Sets the position of a node that may be placed freely: a floating node, or an in-flow child of a freeform
// container, which stays in flow.
struct UpdateAbsolutePositionCommand final : ClonableCommand<UpdateAbsolutePositionCommand> {
    NodeID nodeId;
    double x = 0;
    double y = 0;

    UpdateAbsolutePositionCommand(NodeID nodeId, double x, double y)
        : nodeId(std::move(nodeId)), x(x), y(y) {}

    std::string label() const override { return "Update absolute position"; }
    // nodeNotFound; invalidNodeType for a page, a locked node, or an in-flow node without an existing
    // freeform parent.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The node's position in `before`, 0 for a coordinate it did not have; stale when the node is absent.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Puts a node into the flow of a row or column container at its final place there: a reorder when it already
// lives in the target, a reparent otherwise (with that command's checks and closing integrity check), then
// the node goes in flow without a position.
struct InsertIntoLayoutCommand final : ClonableCommand<InsertIntoLayoutCommand> {
    NodeID nodeId;
    NodeID targetParentId;
    std::int64_t index = 0;

    InsertIntoLayoutCommand(NodeID nodeId, NodeID targetParentId, std::int64_t index)
        : nodeId(std::move(nodeId)), targetParentId(std::move(targetParentId)), index(index) {}

    std::string label() const override { return "Insert into layout"; }
    // nodeNotFound; parentNotFound for the target; invalidNodeType for a page; invalidParent unless the
    // target's direction is row or column (its type does not matter); invalidIndex unless
    // 0 <= index <= child count (count - 1 within the same parent).
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Takes a node out of the flow of its row or column parent to float (absolute) at x, y; it keeps its parent
// and its place among its siblings.
struct DetachFromLayoutCommand final : ClonableCommand<DetachFromLayoutCommand> {
    NodeID nodeId;
    double x = 0;
    double y = 0;

    DetachFromLayoutCommand(NodeID nodeId, double x, double y) : nodeId(std::move(nodeId)), x(x), y(y) {}

    std::string label() const override { return "Detach from layout"; }
    // nodeNotFound; invalidNodeType for a page; invalidParent naming the node without a parent, or naming the
    // parent when it is missing or freeform.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
