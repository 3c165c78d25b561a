#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <cstddef>
#include <unordered_set>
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

// A node as the walk hands it to its visitor: the node, its layout entry (null without one) and its depth
// (0 for pages).
struct WalkedNode {
    const DesignNode& node;
    const ResolvedNodeLayout* layout;
    std::size_t depth;
};

// The nodes of one document a walk has entered, by address. Every node a walk can meet is an entry of the
// document's table, so one flat table of twice that size, made up front, never fills, rehashes or
// allocates again.
class EnteredNodes {
  public:
    explicit EnteredNodes(std::size_t nodeCount);
    // True the first time `node` is offered.
    bool insert(const DesignNode* node);

  private:
    std::vector<const DesignNode*> slots_;
    unsigned shift_ = 64;
};

// Some nodes of one document and every node above them by parent links: where a walk restricted to them
// goes. Ids are held in place, so the document must outlive the set.
class NodesOnPaths {
  public:
    explicit NodesOnPaths(const DesignDocument& document) : document_(document) {}

    // Stops climbing at a node already held, so shared ancestors and a looping chain cost nothing extra.
    void addWithAncestors(const DesignNode& node);
    bool contains(const NodeID& id) const { return ids_.contains(&id); }
    std::size_t size() const noexcept { return ids_.size(); }

  private:
    struct PointedHash {
        std::size_t operator()(const NodeID* id) const noexcept { return std::hash<NodeID>{}(*id); }
    };
    struct PointedEqual {
        bool operator()(const NodeID* lhs, const NodeID* rhs) const noexcept { return *lhs == *rhs; }
    };

    const DesignDocument& document_;
    std::unordered_set<const NodeID*, PointedHash, PointedEqual> ids_;
};

// Whether a walk over the document may be restricted to NodesOnPaths without changing what it meets or in
// which order: its integrity check passes now and keeps its proof, so every node is stored under its own id
// and listed only by the parent its link names. Runs the check, which costs little on a document checked
// before; a failing check answers false and is not reported.
bool walksAlongParentLinks(const DesignDocument& document);

// The depth-first walk over a laid-out document's pages that every canvas query uses. It keeps its own
// stack, so a deep tree costs no call stack; nodes are read in place, never copied. An id repeated in one
// list (the page list included) counts at its first place there, as layout and drawing count it; a node is
// entered at most once, where the walk first meets it, so repeated entries cannot multiply the work and a
// cyclic child list ends. A pages entry naming no node is passed over.
//
// The visitor has `WalkControl enter(const WalkedNode&)` and may have `WalkControl leave(const WalkedNode&)`,
// called once the children of a node entered with intoChildren are done. `stop` from either ends the walk
// at once.
//
// A walk `within` a set of NodesOnPaths passes over every other page and child before looking it up, so it
// costs what the set's nodes and their lists cost, not the whole tree. Only for a document where
// walksAlongParentLinks() holds: there it meets the set's nodes exactly as the whole walk would.
class TreeWalk {
  public:
    TreeWalk(const DesignDocument& document, const ResolvedLayout& layout, WalkOrder order,
             MissingChild missingChild, const NodesOnPaths* within = nullptr);

    // Walks every page; the error of MissingChild::fail passes through. A walk runs once, on a temporary:
    // `TreeWalk(document, layout, order, missingChild).run(visitor)`.
    template <class Visitor> void run(Visitor& visitor) && {
        constexpr bool leaves = requires(Visitor & v, const WalkedNode& walked) {
            v.leave(walked);
        };
        pushPages();
        while (!pending_.empty()) {
            const Step step = pending_.back();
            pending_.pop_back();
            const WalkedNode walked{*step.node, step.layout, step.depth};
            if (step.leaving) {
                if constexpr (leaves) {
                    if (visitor.leave(walked) == WalkControl::stop) {
                        break;
                    }
                }
                continue;
            }
            if (!entered_.insert(step.node)) {
                continue;
            }
            const WalkControl control = visitor.enter(walked);
            if (control == WalkControl::stop) {
                break;
            }
            if (control == WalkControl::intoChildren) {
                if constexpr (leaves) {
                    Step leaving = step;
                    leaving.leaving = true;
                    pending_.push_back(leaving);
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
        const ResolvedNodeLayout* layout;
        std::size_t depth;
        bool listedUnderOwnId;
        bool leaving;
    };

    Step step(const DesignNode* node, std::size_t depth, bool listedUnderOwnId) const;
    void pushPages();
    void pushChildren(const Step& parent);
    void pushListedChildren(const Step& parent);
    void pushFrontmostChildren(const Step& parent);
    ChildLists readWalkedChildLists(const Step& parent) const;
    bool isWalked(const NodeID& listedId) const { return within_ == nullptr || within_->contains(listedId); }

    const DesignDocument& document_;
    const ResolvedLayout& layout_;
    WalkOrder order_;
    MissingChild missingChild_;
    const NodesOnPaths* within_;
    std::vector<Step> pending_;
    EnteredNodes entered_;
    std::vector<Step> listedChildren_; // reused for every listed-order children list
};

} // namespace zentik
