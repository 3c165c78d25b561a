#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/LayoutLineIndex.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zentik {

// The orientation of a guide line: a vertical guide stands at an x position and comes from snapping x edges.
enum class SnapAxis { horizontal, vertical };

template <> struct EnumTexts<SnapAxis> {
    static constexpr std::array<std::string_view, 2> texts{"horizontal", "vertical"};
};

// A line of a frame: its left edge, middle and right edge, then its top edge, middle and bottom edge.
enum class SnapAnchor { leading, centerX, trailing, top, centerY, bottom };

template <> struct EnumTexts<SnapAnchor> {
    static constexpr std::array<std::string_view, 6> texts{"leading", "centerX", "trailing",
                                                           "top",     "centerY", "bottom"};
};

// A guide the canvas draws for one snap, at the target line that was snapped to.
struct SnapGuide {
    SnapAxis axis = SnapAxis::vertical;
    double position = 0;
    SnapAnchor sourceAnchor = SnapAnchor::leading;
    SnapAnchor targetAnchor = SnapAnchor::leading;
    std::optional<NodeID> targetNodeId;

    friend bool operator==(const SnapGuide&, const SnapGuide&) = default;
};

// The adjusted frame, how far its origin moved, and at most one guide per axis, the x guide first.
struct SnapResult {
    Rect frame;
    Point translation;
    std::vector<SnapGuide> guides;

    friend bool operator==(const SnapResult&, const SnapResult&) = default;
};

// Pulls the edges and centre lines of a moved, resized or drawn frame onto those of the other visible
// nodes. Targets are gathered anew on every call, and nothing is kept between calls: every laid-out node of
// every page that is not hidden (nor inside a hidden node) and not listed in `excluding` offers its six
// lines; pages count like any node, and excluding a node leaves its children in. Fails only with the
// document's error for a child list naming a missing node. The document's integrity check runs (cheap where
// it ran before) only to learn whether the walk may keep to the nodes in reach; its failure is not reported.
// Given the line index of `layout`, that walk finds the nodes in reach from it instead of a pass over every
// frame, with the same result; an index of another layout is not read.
class SnapEngine {
  public:
    // The largest distance, in canvas points, at which a line still snaps.
    double tolerance;

    explicit SnapEngine(double tolerance) : tolerance(tolerance) {}

    // Shifts the whole frame: its x lines snap to the nearest x target, its y lines to the nearest y target,
    // ties going to the earlier line (leading before centre before trailing) and then to the target met
    // first.
    SnapResult snapMove(const Rect& frame, const std::unordered_set<NodeID>& excluding,
                        const DesignDocument& document, const ResolvedLayout& layout,
                        const LayoutLineIndex* lines = nullptr) const;

    // Snaps only the edges the handle drags, then gives each side at least the minimum against the edge
    // that stays. A guide is kept even when the minimum then moves its edge off the line.
    SnapResult snapResize(const Rect& frame, ResizeHandle handle, const std::unordered_set<NodeID>& excluding,
                          const DesignDocument& document, const ResolvedLayout& layout, Size minimumSize,
                          const LayoutLineIndex* lines = nullptr) const;
};

} // namespace zentik
