#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <vector>

namespace zentik {

// The children of one node as the layout walks them: looked up without copying, each listed id at its first
// place only (a repeat in one list adds nothing, so nested repeats cannot multiply the work), and split by
// positioning with child order kept.
struct ChildLists {
    std::vector<const DesignNode*> inFlow;
    // absolute and overlay children.
    std::vector<const DesignNode*> floating;
    // True when every child was found under its own id, as in every document the system builds itself; the
    // children can then read their own lists without looking themselves up again.
    bool listedUnderOwnIds = true;
    // Set when the list cannot be read: the id that names no node (the node's own id, or the first listed
    // child that is missing). The lists are then empty. Points into the node or the document.
    const NodeID* missingId = nullptr;
    bool missingIsNode = false;

    bool readable() const noexcept { return missingId == nullptr; }
    // The error DesignDocument::children reports for an unreadable list: nodeNotFound or childNotFound.
    DesignDocumentError failure() const;
};

// Whether the integrity check that just passed proved that every node below the pages is stored under its own
// id and listed once by its one parent: a walk then meets each of them once, and a list holds no repeat to
// filter. Ask only right after a passing validateTreeIntegrity(): the proof may be of an earlier version.
inline bool eachNodeIsListedOnce(const DesignDocument& document) noexcept {
    return document.integrityProof.holds() && document.integrityProof.childListsRepeatNothing();
}

// The children listed by the node stored under `node.id`, as DesignDocument::children reads them. When `node`
// was itself found under its own id, it is that stored node and is not looked up again.
ChildLists readChildLists(const DesignDocument& document, const DesignNode& node,
                          bool listedUnderOwnId = false);
// The same, written over `lists` (its vectors' memory kept); a long list is filtered for repeats in
// `filterSlots`, which a caller reading many lists keeps too, unless `eachListedOnce` (eachNodeIsListedOnce
// of the document) says there is none.
void readChildLists(const DesignDocument& document, const DesignNode& node, bool listedUnderOwnId,
                    ChildLists& lists, std::vector<const DesignNode*>& filterSlots, bool eachListedOnce);

bool isFloating(const DesignNode& node) noexcept;

// How many nodes ahead a walk over a long list asks for the next nodes' memory: far enough for the lines
// to arrive before they are read, near enough that they are still cached when they are.
inline constexpr std::size_t prefetchDistance = 8;

// Asks for the lines of `node` that the layout and drawing walks read (its id, child list, layout properties
// and what a text is measured by). Once many siblings no longer fit the cache, a walk would otherwise wait on
// each one in turn.
inline void prefetchNode(const DesignNode* node) noexcept {
    __builtin_prefetch(&node->id);
    __builtin_prefetch(reinterpret_cast<const char*>(&node->id) + 64);
    __builtin_prefetch(&node->children);
    __builtin_prefetch(&node->authored.layout.positioning);
    __builtin_prefetch(&node->authored.layout.constraints);
    __builtin_prefetch(&node->authored.style.fontSize);
    __builtin_prefetch(&node->authored.text);
}

// prefetchNode for the entry `distance` places after `index` in `nodes`, when there is one.
inline void prefetchAhead(const std::vector<const DesignNode*>& nodes, std::size_t index) noexcept {
    if (index + prefetchDistance < nodes.size()) {
        prefetchNode(nodes[index + prefetchDistance]);
    }
}

} // namespace zentik
