#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/NodeMeasurer.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <vector>

namespace zentik {

// A node waiting on the walk's stack to be recorded at `frame` and walked.
struct ArrangeStep {
    const DesignNode* node;
    Rect frame;
    Point parentGlobalOrigin;
    bool listedUnderOwnId;
};

// The walk's stack and the frames of the children being placed, kept by the caller from one pass to the next:
// each pass empties them and reuses their memory.
struct ArrangeBuffers {
    std::vector<ArrangeStep> stack;
    std::vector<Rect> inFlowFrames;
    std::vector<Rect> floatingFrames;
};

// The entry of one node: its frame relative to the parent, and on the canvas at the parent's global origin
// plus the frame's origin, with the pure translation to that point.
ResolvedNodeLayout resolvedEntry(const NodeID& id, const Rect& frame, Point parentGlobalOrigin);

// Records `node` with `frame` and lays out its whole subtree into `resolved`, depth first: a node before its
// descendants, each child's subtree before the next child, in-flow children (placed by the node's direction)
// before floating ones, each group in child order. The walk keeps its own stack, so depth costs no call
// stack.
//
// An id already recorded in this pass keeps its first entry and is not walked again; together with the
// one-entry-per-id child lists this bounds the work by the size of the document.
// Throws the DesignDocumentError of a child list that cannot be read (a checked document has none).
void arrange(const DesignNode& node, const Rect& frame, Point parentGlobalOrigin, NodeMeasurer& measurer,
             ResolvedLayout& resolved, ArrangeBuffers& buffers);

} // namespace zentik
