#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>
#include <vector>

namespace zentik {

// The rectangle spanned by two corners, whatever their order.
Rect rectContaining(Point a, Point b) noexcept;

// Whether `receiver` covers at least `threshold` of `other`'s area. False whenever either rectangle has a
// width or height of 0 or less.
bool substantiallyContains(const Rect& receiver, const Rect& other, double threshold) noexcept;

// The nodes that contributed, in the order given (a repeated id each time), and the smallest rectangle
// holding their global frames.
struct SelectionBounds {
    std::vector<NodeID> nodeIds;
    Rect frame;

    friend bool operator==(const SelectionBounds&, const SelectionBounds&) = default;
};

struct SelectionGeometry {
    // Ids without a layout entry are left out; none when no id has one.
    std::optional<SelectionBounds> boundingBox(const std::vector<NodeID>& nodeIds,
                                               const ResolvedLayout& layout) const;
};

// Turns a rubber band into the nodes it selects.
struct MarqueeSelectionEngine {
    // The share of a container's area the marquee must cover to take the container alone.
    static constexpr double wholeContainerShare = 0.85;

    // Pages in order, children in order. A container with children that the marquee mostly covers is taken
    // alone; otherwise its children are tried, and a node none of whose descendants was taken is taken when
    // the marquee overlaps it strictly. Pages and hidden subtrees are never taken; locked nodes are. A pages
    // entry naming no node is passed over; a listed child naming no node fails the whole selection with
    // DesignDocumentError::childNotFound.
    std::vector<NodeID> selectNodes(const Rect& marquee, const DesignDocument& document,
                                    const ResolvedLayout& layout) const;
};

} // namespace zentik
