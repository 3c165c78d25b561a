#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/AddressMap.hpp"

#include <cstddef>
#include <vector>

namespace zentik {

// The order in which a walk takes pages and children. Either way a node is entered before its children.
enum class WalkOrder {
    // Pages in page order, children in their stored order.
    listed,
    // Frontmost first, the reverse of drawing order: pages last to first; of a node's children the overlay
    // ones last to first, then the absolute ones, then the in-flow ones, each last to first.
    frontmostFirst,
};

// What a walk does with a listed child that names no node: fail with the error DesignDocument::children
// reports for the list, or leave that entry out.
enum class MissingChild { fail, skip };

// A visitor's answer on entering a node, or on leaving a node whose children it asked for.
enum class WalkControl { intoChildren, pastChildren, stop };

// The depth-first walk over a document's pages that every canvas query uses. It keeps its own stack, so a
// deep tree costs no call stack; nodes are read in place, never copied. An id repeated in one list (the page
// list included) counts at its first place there, as layout and drawing count it; a node is entered at most
// once, where the walk first meets it, so repeated entries cannot multiply the work and a cyclic child list
// ends. A pages entry naming no node is passed over.
//
// The visitor has `WalkControl enter(const DesignNode& node, std::size_t depth)`, depth 0 for pages, and may
// have `WalkControl leave(const DesignNode& node)`, called once the children of a node entered with
// intoChildren are done. `stop` from either ends the walk at once.
class TreeWalk {
  public:
    TreeWalk(const DesignDocument& document, WalkOrder order, MissingChild missingChild);

    // Walks every page; the error of MissingChild::fail passes through. A walk runs once, on a temporary:
    // `TreeWalk(document, order, missingChild).run(visitor)`.
    template <class Visitor> void run(Visitor& visitor) && {
        constexpr bool leaves = requires(Visitor & v, const DesignNode& node) {
            v.leave(node);
        };
        pushPages();
        while (!pending_.empty()) {
            const Step step = pending_.back();
            pending_.pop_back();
            if (step.leaving) {
                if constexpr (leaves) {
                    if (visitor.leave(*step.node) == WalkControl::stop) {
                        break;
                    }
                }
                continue;
            }
            if (!enterFirstTime(*step.node)) {
                continue;
            }
            const WalkControl control = visitor.enter(*step.node, step.depth);
            if (control == WalkControl::stop) {
                break;
            }
            if (control == WalkControl::intoChildren) {
                if constexpr (leaves) {
                    pending_.push_back(Step{step.node, step.depth, step.listedUnderOwnId, true});
                }
                pushChildren(step);
            }
        }
    }

  private:
    // A node found under the id its parent (or the page list) names; `listedUnderOwnId` when that id is the
    // node's own, so its children list is read from it without looking it up again.
    struct Step {
        const DesignNode* node;
        std::size_t depth;
        bool listedUnderOwnId;
        bool leaving;
    };

    void pushPages();
    void pushChildren(const Step& step);
    void pushListedChildren(const Step& step);
    void pushFrontmostChildren(const Step& step);
    bool enterFirstTime(const DesignNode& node);

    const DesignDocument& document_;
    WalkOrder order_;
    MissingChild missingChild_;
    std::vector<Step> pending_;
    AddressMap<DesignNode, bool> entered_;
    std::vector<Step> listedChildren_; // reused for every listed-order children list
};

} // namespace zentik
