#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/NodeMeasurer.hpp"

#include <cstddef>
#include <vector>

namespace zentik {

// Rows place their in-flow children left to right, columns top to bottom; the two are exact mirrors.
// A fill child takes the whole inner length, whatever its siblings take: nothing shrinks to fit and nothing
// is clipped. There is no stretching on the cross axis. Children's authored x, y and constraints play no
// part.

struct MainAxisPlacement {
    // One start coordinate per size, in order.
    std::vector<double> positions;
    // The gap that was used: the authored one, or the spaceBetween spacing.
    double gap = 0;

    friend bool operator==(const MainAxisPlacement&, const MainAxisPlacement&) = default;
};

// Spreads sizes along one axis from `origin`. free = clamped(available - (gap * (n - 1) + total)); start,
// center and end move the first position by 0, free * 0.5 or free. spaceBetween ignores the authored gap: 0
// for one item, else clamped(available - total) / (n - 1). Overflow counts as no free space.
MainAxisPlacement mainAxisLayout(const std::vector<double>& itemSizes, double available, double origin,
                                 double defaultGap, LayoutDistribution distribution);

// The first position and the gap of mainAxisLayout for `count` items of `totalSize` together (summed in item
// order); each next position is the previous one + (gap + that item's size).
struct MainAxisStart {
    double position = 0;
    double gap = 0;
};
MainAxisStart mainAxisStart(double totalSize, std::size_t count, double available, double origin,
                            double defaultGap, LayoutDistribution distribution);

// The cross-axis offset of a child: near edge, near edge + free * 0.5, or near edge + free.
double crossAxisOffset(double nearEdge, double freeSpace, LayoutAlignment alignment);

// The frames, relative to the parent, of a row's or a column's in-flow children, in child order, written over
// `frames` (its memory is reused). Every child is measured against the parent's inner size (from
// `parentFrame`'s width and height) before any is placed.
void arrangeRowChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                        const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames);
void arrangeColumnChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                           const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames);

} // namespace zentik
