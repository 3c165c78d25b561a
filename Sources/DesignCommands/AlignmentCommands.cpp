/*
 * Moves groups of floating nodes, either onto a common line or to equal gaps along an axis. Both
 * commands follow the same path: check every node, copy the authored frames, compute the new
 * coordinates from those copies, then write x or y back and check the tree. Because the frames are
 * copied first, a node that has already moved cannot influence where the next one goes. Undo does
 * not reverse the arithmetic; it puts back the earlier document.
 */
#include "DesignCommands/AlignmentCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace zentik {

namespace {

// In-flow nodes are excluded because the commands work by writing x and y.
bool floats(const LayoutProperties& layout) {
    return layout.positioning != PositioningMode::inFlow;
}

// The node's authored frame when it can be moved by these commands; nodeNotFound or invalidNodeType
// otherwise.
Rect movableFrame(const DesignDocument& document, const NodeID& id) {
    const DesignNode& node = existingNode(document, id);
    const LayoutProperties& layout = node.authored.layout;
    const auto width = layout.fixedWidth();
    const auto height = layout.fixedHeight();
    // All the optionals are tested before the dereferences below, and a locked node is refused
    // with the same error as one lacking a coordinate or size.
    if (!floats(layout) || !layout.x || !layout.y || !width || !height || node.authored.isLocked) {
        throw CommandError::invalidNodeType(id);
    }
    // Returned by value, so the frame stays as it was when the node is updated later.
    return Rect{*layout.x, *layout.y, *width, *height};
}

void requireAtLeast(std::size_t required, std::size_t count) {
    if (count < required) {
        // The error carries the number of ids that were given, not the number needed.
        throw CommandError::invalidIndex(static_cast<std::int64_t>(count));
    }
}

// The first value by `<`, walking in list order; 0 for an empty list.
template <class Value> double smallest(const std::vector<Rect>& frames, Value value) {
    if (frames.empty()) {
        return 0;
    }
    double result = value(frames.front());
    for (const Rect& frame : frames) {
        if (value(frame) < result) {
            result = value(frame);
        }
    }
    return result;
}

// The counterpart of the function above: the first of equal values is kept, and an empty list
// gives 0.
template <class Value> double largest(const std::vector<Rect>& frames, Value value) {
    if (frames.empty()) {
        return 0;
    }
    double result = value(frames.front());
    for (const Rect& frame : frames) {
        if (result < value(frame)) {
            result = value(frame);
        }
    }
    return result;
}

const auto minXOf = [](const Rect& frame) { return frame.x; };
// The far edge, so the extent of a group takes sizes into account: a frame at 200 with width 50
// reaches 250, beyond one at 0 with width 100.
const auto maxXOf = [](const Rect& frame) { return frame.x + frame.width; };
const auto minYOf = [](const Rect& frame) { return frame.y; };
const auto maxYOf = [](const Rect& frame) { return frame.y + frame.height; };

// Must agree with the edges that alignedCoordinate treats by width; the remaining edges change y.
bool movesX(AlignEdge edge) {
    return edge == AlignEdge::leading || edge == AlignEdge::centerX || edge == AlignEdge::trailing;
}

// The coordinate that puts `frame` on the target line.
double alignedCoordinate(AlignEdge edge, double target, const Rect& frame) {
    switch (edge) {
    case AlignEdge::leading:
    case AlignEdge::top:
        return target;
    case AlignEdge::centerX:
        // The target is the centre line, so the frame starts half its width before it: target 125
        // and width 100 give x 75.
        return target + frame.width * (-0.5);
    case AlignEdge::trailing:
        return target - frame.width;
    case AlignEdge::centerY:
        return target + frame.height * (-0.5);
    case AlignEdge::bottom:
        return target - frame.height;
    }
    return target;
}

// The ids in list order with each repeat dropped, the first occurrence kept.
std::vector<NodeID> distinctIds(const std::vector<NodeID>& ids) {
    std::vector<NodeID> distinct;
    std::unordered_set<NodeID> seen;
    for (const NodeID& id : ids) {
        if (seen.insert(id).second) {
            distinct.push_back(id);
        }
    }
    return distinct;
}

struct PlacedNode {
    NodeID id;
    Rect frame;
};

// Sorting key ordering that stays a strict weak order when a stored coordinate is NaN (those go last);
// numbers compare by plain `<`, so equal keys keep their list order in a stable sort.
bool keyLess(double lhs, double rhs) {
    // With plain `<` a NaN would count as equal to every number, although those numbers differ
    // among themselves, which std::stable_sort does not allow. Here 5 comes before NaN, NaN never
    // comes before 5, and two NaNs are equal.
    return lhs < rhs || (!std::isnan(lhs) && std::isnan(rhs));
}

} // namespace

// Uses movableFrame for its exceptions alone; the frame it returns is dropped.
void AlignNodesCommand::validate(const DesignDocument& document) const {
    requireAtLeast(2, nodeIds.size());
    for (const NodeID& id : nodeIds) {
        movableFrame(document, id);
    }
}

double AlignNodesCommand::targetValue(const std::vector<Rect>& frames) const {
    switch (edge) {
    case AlignEdge::leading:
        return smallest(frames, minXOf);
    case AlignEdge::centerX:
        // The middle of the group's bounding extent, not the average of the nodes' centres. Frames
        // at 0 with width 100 and at 200 with width 50 span 0 to 250, so the line is 125 and the
        // nodes go to x 75 and x 100.
        return (smallest(frames, minXOf) + largest(frames, maxXOf)) * 0.5;
    case AlignEdge::trailing:
        return largest(frames, maxXOf);
    case AlignEdge::top:
        return smallest(frames, minYOf);
    case AlignEdge::centerY:
        return (smallest(frames, minYOf) + largest(frames, maxYOf)) * 0.5;
    case AlignEdge::bottom:
        return largest(frames, maxYOf);
    }
    return 0;
}

void AlignNodesCommand::apply(DesignDocument& document) const {
    // Repeated here so that a bad node throws before anything is written, whether or not the
    // caller validated first.
    validate(document);
    // Every frame is read before the first node moves.
    std::vector<Rect> frames;
    frames.reserve(nodeIds.size());
    for (const NodeID& id : nodeIds) {
        frames.push_back(movableFrame(document, id));
    }
    const double target = targetValue(frames);
    // Frames and ids share their index. An id listed twice has the same copied frame both times,
    // so it is simply given the same coordinate again.
    for (std::size_t index = 0; index < nodeIds.size(); ++index) {
        const double coordinate = alignedCoordinate(edge, target, frames[index]);
        document.nodesById.update(nodeIds[index], [this, coordinate](DesignNode& node) {
            (movesX(edge) ? node.authored.layout.x : node.authored.layout.y) = coordinate;
        });
    }
    document.validateTreeIntegrity();
}

AnyEditorCommand AlignNodesCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo align nodes", before);
}

// Repeats are dropped before counting, so the list a, b, b has 2 distinct ids and is refused.
void DistributeNodesCommand::validate(const DesignDocument& document) const {
    const std::vector<NodeID> ids = distinctIds(nodeIds);
    requireAtLeast(3, ids.size());
    for (const NodeID& id : ids) {
        movableFrame(document, id);
    }
}

void DistributeNodesCommand::apply(DesignDocument& document) const {
    validate(document);
    const bool horizontal = axis == DistributeAxis::horizontal;
    const auto position = [horizontal](const Rect& frame) { return horizontal ? frame.x : frame.y; };
    const auto length = [horizontal](const Rect& frame) { return horizontal ? frame.width : frame.height; };

    std::vector<PlacedNode> order;
    // Walks a temporary list that lives until the loop ends, so the ids can be moved out of it
    // without touching the command's own list.
    for (NodeID& id : distinctIds(nodeIds)) {
        const Rect frame = movableFrame(document, id);
        order.push_back(PlacedNode{std::move(id), frame});
    }
    // Must be stable: nodes at the same position keep the order in which they were listed, which
    // makes the result predictable.
    std::stable_sort(order.begin(), order.end(), [&](const PlacedNode& lhs, const PlacedNode& rhs) {
        return keyLess(position(lhs.frame), position(rhs.frame));
    });

    // The span runs from the first node's near edge to the far edge of the node that comes last in the order,
    // even when another node reaches further.
    const Rect& first = order.front().frame;
    const Rect& last = order.back().frame;
    const double start = position(first);
    const double end = position(last) + length(last);
    double total = 0;
    for (const PlacedNode& placed : order) {
        total += length(placed.frame);
    }
    // The space left after all lengths, shared among one gap fewer than there are nodes;
    // validation guarantees at least 3 nodes, so the divisor is at least 2. Positions 0, 50, 200
    // with lengths 40, 20, 60 give (260 - 0 - 120) / 2 = 70. When the lengths add up to more than
    // the span, the gap is negative and neighbours overlap equally.
    const double gap = (end - start - total) / static_cast<double>(order.size() - 1);

    // The cursor is the near edge of the next node. In the example above it takes the values 0,
    // 110 and 200, so only the middle node moves.
    double cursor = start;
    for (const PlacedNode& placed : order) {
        // Copied so that the update captures this node's coordinate by value, independent of the
        // cursor's next step.
        const double coordinate = cursor;
        document.nodesById.update(placed.id, [horizontal, coordinate](DesignNode& node) {
            (horizontal ? node.authored.layout.x : node.authored.layout.y) = coordinate;
        });
        cursor += gap + length(placed.frame);
    }
    document.validateTreeIntegrity();
}

// Built from the earlier document alone, so neither the ids nor the axis matter for undoing.
AnyEditorCommand DistributeNodesCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo distribute nodes", before);
}

} // namespace zentik
