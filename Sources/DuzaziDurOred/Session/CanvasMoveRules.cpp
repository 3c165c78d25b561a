/*
 * Limits a canvas move per axis against the global frames of the resolved layout; where a node,
 * parent or frame is absent, the delta comes back unchanged.
 */
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"

#include "DesignInteraction/FreePlacement.hpp"

#include <algorithm>

namespace zentik {

namespace {

// One axis of the bound: the child's start and length against the parent's.
double boundedAxisDelta(double childStart, double childLength, double parentStart, double parentLength,
                        double delta) {
    const double lowest = parentStart;
    // The max keeps the upper bound from dropping below the lower one: a child 150 long in a
    // parent at 0 with length 100 gets 0, not -50.
    const double highest = std::max(parentStart, parentStart + parentLength - childLength);
    // Clamps the target, then subtracts the start, so the result can point against the drag: start
    // 80, length 30, parent 0 to 100 and delta 10 give min(90, 70) - 80 = -10.
    return std::min(std::max(childStart + delta, lowest), highest) - childStart;
}

} // namespace

bool shouldSnapMove(const DesignNode& node, const DesignDocument& document) {
    return takesOwnPosition(node, document);
}

Point boundedMoveDelta(const NodeID& id, Point delta, const DesignDocument& document,
                       const ResolvedLayout& layout) {
    const DesignNode* node = document.find(id);
    // The parentId test must stay ahead of the dereference below.
    if (node == nullptr || node->authored.layout.positioning != PositioningMode::inFlow || !node->parentId) {
        return delta;
    }
    const DesignNode* parent = document.find(*node->parentId);
    if (parent == nullptr || parent->authored.layout.direction != LayoutDirection::freeform) {
        return delta;
    }
    const ResolvedNodeLayout* child = layout[id];
    const ResolvedNodeLayout* container = layout[parent->id];
    if (child == nullptr || container == nullptr) {
        return delta;
    }
    const Rect& c = child->globalFrame;
    const Rect& p = container->globalFrame;
    return {boundedAxisDelta(c.x, c.width, p.x, p.width, delta.x),
            boundedAxisDelta(c.y, c.height, p.y, p.height, delta.y)};
}

} // namespace zentik
