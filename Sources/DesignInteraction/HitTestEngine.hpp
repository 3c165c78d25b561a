#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>

namespace zentik {

// Which nodes a hit test may answer with. The canvas picks locked nodes but not pages; the session's lookups
// choose per purpose.
struct HitTestOptions {
    bool canSelectLockedNodes;
    bool canSelectPages;

    constexpr HitTestOptions(bool canSelectLockedNodes, bool canSelectPages)
        : canSelectLockedNodes(canSelectLockedNodes), canSelectPages(canSelectPages) {}

    friend bool operator==(const HitTestOptions&, const HitTestOptions&) = default;
};

// The node hit and its global frame.
struct HitTestResult {
    NodeID nodeId;
    Rect frame;

    friend bool operator==(const HitTestResult&, const HitTestResult&) = default;
};

// The node under a canvas point: the frontmost in drawing order that the options allow.
struct HitTestEngine {
    // Runs the document's integrity check first; its DesignDocumentError passes unchanged. Pages are tried
    // last to first, and in each node its overlay, then absolute, then in-flow children, each last to first,
    // before the node itself; a child is tried even where it lies outside its parent. A hidden node, or one
    // without a layout entry, hides its whole subtree. The page and lock options apply to the node itself
    // only: its children are still tried, and its empty area falls through to what lies behind.
    std::optional<HitTestResult> hitTest(Point point, const DesignDocument& document,
                                         const ResolvedLayout& layout, HitTestOptions options) const;
};

} // namespace zentik
