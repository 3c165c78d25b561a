/*
 * Turns raw canvas gestures into the deltas and rectangles that get applied, without changing the
 * document or the layout. A move runs snappedMoveDelta and then boundedMoveDelta, so a snap can't
 * push a child out of its freeform parent. Resizing snaps and then rounds, while creation first
 * shapes a rectangle from the pointer's two points and then snaps it. Frames are compared in
 * global coordinates, and a snapping error falls back to the unsnapped input.
 */
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"

#include "DesignInteraction/FreePlacement.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"

#include "Platform/Error.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace zentik {

namespace {

// One axis of the bound: the child's start and length against the parent's.
double boundedAxisDelta(double childStart, double childLength, double parentStart, double parentLength,
                        double delta) {
    // A child at 10, 20 long, in a parent from 0 to 100, moved by 90 would start at 100; the
    // highest start is 80, so the delta becomes 70. A child already outside is pulled in even by a
    // delta of zero.
    const double lowest = parentStart;
    // The max keeps the range from inverting for an oversized child: 150 in a parent of 100 at 0
    // gives 0, not -50.
    const double highest = std::max(parentStart, parentStart + parentLength - childLength);
    return std::min(std::max(childStart + delta, lowest), highest) - childStart;
}

} // namespace

bool shouldSnapMove(const DesignNode& node, const DesignDocument& document) {
    return takesOwnPosition(node, document);
}

Point boundedMoveDelta(const NodeID& id, Point delta, const DesignDocument& document,
                       const ResolvedLayout& layout) {
    const DesignNode* node = document.find(id);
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

SnappedMove snappedMoveDelta(const NodeID& id, Point delta, const DesignDocument& document,
                             const ResolvedLayout& layout, const LayoutLineIndex* lines) {
    const DesignNode* node = document.find(id);
    const ResolvedNodeLayout* entry = layout[id];
    if (node == nullptr || !shouldSnapMove(*node, document) || entry == nullptr) {
        return {delta, {}};
    }
    const Rect& frame = entry->globalFrame;
    const Rect moved{frame.x + delta.x, frame.y + delta.y, frame.width, frame.height};
    // The subtree travels with the node while `layout` still holds its old lines, so snapping to
    // those would tie the node to its own starting place.
    const std::vector<NodeID> subtree = subtreeNodeIds(id, document);
    try {
        const SnapResult snapped =
            SnapEngine(canvasSnapTolerance)
                .snapMove(moved, std::unordered_set<NodeID>(subtree.begin(), subtree.end()), document, layout,
                          lines);
        // The engine was given the frame already moved, so its translation is a correction on top
        // of the delta: 10 with a correction of -2 gives 8.
        return {{delta.x + snapped.translation.x, delta.y + snapped.translation.y}, snapped.guides};
    } catch (const Error&) {
        return {delta, {}};
    }
}

Rect roundedResizeFrame(const Rect& frame) {
    // Rounding never leaves a side shorter than this.
    constexpr double smallestSide = 1;
    // Origin and size round separately, so the far edge may shift: x 0.5 and width 10.5 become 1
    // and 11, ending at 12 instead of 11.
    return {std::round(frame.x), std::round(frame.y), std::max(std::round(frame.width), smallestSide),
            std::max(std::round(frame.height), smallestSide)};
}

SnapResult snappedResizeFrame(const NodeID& id, const Rect& frame, ResizeHandle handle,
                              const DesignDocument& document, const ResolvedLayout& layout) {
    // Seeded with the input so that a throw below leaves a usable result without guides.
    SnapResult snapped{frame, {0, 0}, {}};
    try {
        snapped = SnapEngine(canvasSnapTolerance)
                      .snapResize(frame, handle, {id}, document, layout, canvasResizeMinimumSize);
    } catch (const Error&) {
        // The unsnapped frame serves.
    }
    snapped.frame = roundedResizeFrame(snapped.frame);
    // Measured again after rounding, so it matches the returned origin: 10.4 snapped to 12.3 and
    // rounded to 12 gives 1.6.
    snapped.translation = {snapped.frame.x - frame.x, snapped.frame.y - frame.y};
    return snapped;
}

std::optional<Rect> creationGestureRect(Point press, Point current, CanvasModifierKeys modifiers) {
    const double dx = std::abs(current.x - press.x);
    const double dy = std::abs(current.y - press.y);
    // Both axes must be short for a click; 3 by 5 is a drag and becomes 8 by 8.
    if (dx < creationClickThreshold && dy < creationClickThreshold) {
        return std::nullopt;
    }
    double width = std::max(dx, creationSmallestDraggedSide);
    double height = std::max(dy, creationSmallestDraggedSide);
    if (modifiers.contains(CanvasModifierKeys::shift)) {
        width = height = std::max(width, height);
    }
    // Tested after Shift so the two combine: a 30 by 12 drag with both gives 60 by 60 around the
    // press.
    if (modifiers.contains(CanvasModifierKeys::option)) {
        return Rect{press.x - width, press.y - height, 2 * width, 2 * height};
    }
    // An enlarged side grows right or down from the smaller coordinate: from 100 back to 97 gives
    // 97 to 105.
    return Rect{std::min(press.x, current.x), std::min(press.y, current.y), width, height};
}

SnapResult snappedCreationRect(const Rect& rect, const DesignDocument& document,
                               const ResolvedLayout& layout) {
    try {
        // Nothing is excluded, since the drawn rectangle is not yet a node of the document.
        return SnapEngine(canvasSnapTolerance).snapMove(rect, {}, document, layout);
    } catch (const Error&) {
        return {rect, {0, 0}, {}};
    }
}

} // namespace zentik
