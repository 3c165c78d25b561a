#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/FlatNodeMap.hpp"

#include <cstddef>

namespace zentik {

// Where one node lies: `frame` relative to its parent's frame (a page's frame is on the canvas),
// `globalFrame` the same rectangle on the canvas, and `globalTransform` the pure translation to the global
// origin. Coordinates compare by floating-point equality, so -0 equals 0 and a NaN coordinate never compares
// equal.
struct ResolvedNodeLayout {
    NodeID nodeId;
    Rect frame;
    Rect globalFrame;
    Transform2D globalTransform;

    friend bool operator==(const ResolvedNodeLayout&, const ResolvedNodeLayout&) = default;
};

// The resolved frames of a whole document, one entry per page and per node below a page, keyed by node id.
// Recomputed whenever needed and never saved; the entries sit in one flat table, not one allocation each.
// Equality is that of the tables: the same keys with equal entries, whatever order they were stored in.
struct ResolvedLayout {
    FlatNodeMap<ResolvedNodeLayout> nodesById;

    // The entry stored under `id`; null when there is none.
    const ResolvedNodeLayout* operator[](const NodeID& id) const;

    std::size_t size() const noexcept { return nodesById.size(); }
    bool empty() const noexcept { return nodesById.empty(); }

    friend bool operator==(const ResolvedLayout&, const ResolvedLayout&) = default;
};

} // namespace zentik
