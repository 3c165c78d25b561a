#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zentik {

namespace {

constexpr const char* onlyChildNodesReason = "Only child nodes can define constraints.";
constexpr const char* floatingOrFreeformReason =
    "Constraints apply only inside freeform containers or to absolute/overlay children.";

// Ids that point into the document being checked, so no id text is copied. The document does not change
// during a check, so the pointers stay valid.
struct PointedIDHash {
    std::size_t operator()(const NodeID* id) const noexcept { return std::hash<NodeID>{}(*id); }
};
struct PointedIDEqual {
    bool operator()(const NodeID* lhs, const NodeID* rhs) const noexcept { return *lhs == *rhs; }
};
using PointedIDSet = std::unordered_set<const NodeID*, PointedIDHash, PointedIDEqual>;

// Whether the walk is inside a node's subtree (visiting) or has finished it (visited).
enum class WalkState : std::uint8_t { unseen, visiting, visited };

// What the walk learnt about one table entry, kept by entry number.
struct EntryMark {
    WalkState state = WalkState::unseen;
    bool keyIsOwnId = false; // the entry's key equals the id of the node it holds
};

// Default constraints are allowed anywhere; others need a parent that places its children freely, or a node
// that floats above its parent's flow.
void validateConstraints(const DesignDocument& document, const DesignNode& node) {
    const LayoutProperties& layout = node.authored.layout;
    if (layout.constraints == LayoutConstraints{}) {
        return;
    }
    const DesignNode* parent = node.parentId ? document.find(*node.parentId) : nullptr;
    if (parent == nullptr) {
        throw DesignDocumentError::invalidConstraints(node.id, onlyChildNodesReason);
    }
    if (parent->authored.layout.direction == LayoutDirection::freeform ||
        layout.positioning == PositioningMode::absolute || layout.positioning == PositioningMode::overlay) {
        return;
    }
    throw DesignDocumentError::invalidConstraints(node.id, floatingOrFreeformReason);
}

// The rules of one node that come before its children: image asset, text leaf, constraints. Its parent link
// was checked when the walk reached it.
void validateNodeRules(const DesignDocument& document, const NodeID& id, const DesignNode& node) {
    if (node.type == NodeType::image) {
        if (!node.authored.imageAssetId) {
            throw DesignDocumentError::imageMissingAsset(id);
        }
        if (!document.assets.containsImage(*node.authored.imageAssetId)) {
            throw DesignDocumentError::imageAssetNotFound(id, *node.authored.imageAssetId);
        }
    }
    if (node.type == NodeType::text && !node.children.empty()) {
        throw DesignDocumentError::textCannotHaveChildren(id);
    }
    validateConstraints(document, node);
}

void validateComments(const DesignDocument& document) {
    for (const auto& [key, comment] : document.comments) {
        if (isBlank(comment.body)) {
            throw DesignDocumentError::emptyCommentBody(comment.id);
        }
        if (std::optional<NodeID> liveNode = comment.anchor.liveNodeId();
            liveNode && !document.contains(*liveNode)) {
            throw DesignDocumentError::commentAnchorNodeNotFound(comment.id, *liveNode);
        }
    }
}

// The walk from the pages and the pass over the node table. A node is entered only under the parent its own
// parentId names, so each node's subtree check has one outcome: a repeated entry of a checked child (or page)
// is not walked again, which keeps the check linear without changing which error comes first.
class TreeCheck {
  public:
    explicit TreeCheck(const DesignDocument& document)
        : document_(document), numbering_(document.nodesById), marks_(document.nodesById.size()) {
        lookedUp_.reserve(4 * lookAhead); // a few levels' worth, so that shallow walks never grow it
    }

    void validatePages() {
        for (const NodeID& pageId : document_.pages) {
            const Numbering::Found found = numbering_.find(pageId);
            if (found.entry == nullptr) {
                throw DesignDocumentError::nodeNotFound(pageId);
            }
            const DesignNode& page = *found.entry->value;
            if (page.type != NodeType::page) {
                throw DesignDocumentError::rootMustBePage(pageId);
            }
            if (page.parentId) {
                throw DesignDocumentError::pageCannotHaveParent(pageId);
            }
            if (marks_[found.number].state != WalkState::visited) {
                validateSubtree(pageId, found);
            }
        }
    }

    // Every node must have been reached, and its links must agree with the tree that reached it.
    void validateTable() {
        std::size_t number = 0; // the table iterates in entry-number order
        for (const auto& entry : document_.nodesById) {
            const EntryMark mark = marks_[number++];
            // Entered under its own id, the node was either a listed page without parent or a child whose
            // parent lists it and whose parentId names that parent: both remaining rules hold already.
            if (mark.state == WalkState::visited && mark.keyIsOwnId) {
                continue;
            }
            const DesignNode& node = *entry.value;
            if (!isVisited(node.id)) {
                throw DesignDocumentError::unreachableNode(node.id);
            }
            if (entry.key == node.id) {
                continue;
            }
            validateLinksOfStrayNode(node);
        }
    }

  private:
    using Numbering = NodeTable::Numbering;

    // Children are looked up a few at a time, ahead of the walk: the lookups of one list do not depend on
    // each other, so they overlap, while the nodes they touch are still cached when the walk reaches them.
    static constexpr std::size_t lookAhead = 16;

    // A node on the walk's path with `childCount` listed children. Its children from `firstLookedUp` on, up
    // to `lookedUpEnd`, are looked up in `lookedUp_[lookedUpOffset ...]`.
    struct Frame {
        const NodeID* id;
        const DesignNode* node;
        std::size_t number;
        std::size_t childCount;
        std::size_t nextChild;
        std::size_t lookedUpOffset;
        std::size_t firstLookedUp;
        std::size_t lookedUpEnd;
    };

    // One listed child as looked up; `found.entry` is null when the table has no such key.
    struct ResolvedChild {
        Numbering::Found found;
        bool namesParent = false;      // the child's parentId names the parent that lists it
        bool storedUnderOwnId = false; // the table key is the child's own id
    };

    // Depth-first over an explicit stack, so depth is bounded by memory rather than the call stack. Problems
    // are reported in walk order; looking children up ahead of it changes nothing but the speed.
    void validateSubtree(const NodeID& rootId, const Numbering::Found& root) {
        std::vector<Frame> path;
        enter(path, rootId, root, root.entry->key == root.entry->value->id);
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.nextChild == frame.childCount) {
                marks_[frame.number].state = WalkState::visited;
                lookedUp_.resize(frame.lookedUpOffset);
                path.pop_back();
                continue;
            }
            if (frame.nextChild == frame.lookedUpEnd) {
                lookUpNextChildren(frame);
            }
            const std::size_t index = frame.nextChild++;
            const NodeID& childId = frame.node->children[index];
            const NodeID* parentId = frame.id; // `frame` dangles once a child is pushed
            const ResolvedChild child = lookedUp_[frame.lookedUpOffset + (index - frame.firstLookedUp)];
            if (child.found.entry == nullptr) {
                throw DesignDocumentError::childNotFound(childId);
            }
            if (!child.namesParent) {
                throw DesignDocumentError::childParentMismatch(childId, *parentId);
            }
            const WalkState state = marks_[child.found.number].state;
            if (state == WalkState::unseen) {
                enter(path, childId, child.found, child.storedUnderOwnId);
            } else if (state == WalkState::visiting) {
                // The link check above makes this unreachable; it keeps a broken invariant from looping.
                throw DesignDocumentError::cycleDetected(childId);
            }
        }
    }

    // The node's own rules, then it joins the path.
    void enter(std::vector<Frame>& path, const NodeID& id, const Numbering::Found& found,
               bool storedUnderOwnId) {
        const DesignNode& node = *found.entry->value;
        validateNodeRules(document_, id, node);
        marks_[found.number] = EntryMark{WalkState::visiting, storedUnderOwnId};
        path.push_back(Frame{&id, &node, found.number, node.children.size(), 0, lookedUp_.size(), 0, 0});
    }

    // Replaces the frame's looked-up children (it is the top of the path, so they end `lookedUp_`) with the
    // next few.
    void lookUpNextChildren(Frame& frame) {
        const std::vector<NodeID>& children = frame.node->children;
        frame.firstLookedUp = frame.nextChild;
        frame.lookedUpEnd = std::min(frame.childCount, frame.nextChild + lookAhead);
        lookedUp_.resize(frame.lookedUpOffset);
        // The table first, then the nodes it found, so that the reads of each pass are all under way at once.
        for (std::size_t index = frame.firstLookedUp; index < frame.lookedUpEnd; ++index) {
            lookedUp_.push_back(ResolvedChild{numbering_.find(children[index])});
        }
        for (std::size_t index = frame.lookedUpOffset; index < lookedUp_.size(); ++index) {
            readLinks(lookedUp_[index], *frame.id);
        }
    }

    // What the walk needs from a found child's node: its parent link and whether it is stored under its own
    // id.
    static void readLinks(ResolvedChild& child, const NodeID& parentId) {
        if (child.found.entry == nullptr) {
            return;
        }
        const DesignNode& node = *child.found.entry->value;
        child.namesParent = node.parentId && *node.parentId == parentId;
        child.storedUnderOwnId = child.found.entry->key == node.id;
    }

    bool isVisited(const NodeID& id) const {
        const Numbering::Found found = numbering_.find(id);
        return found.entry != nullptr && marks_[found.number].state == WalkState::visited;
    }

    // A node stored under a key other than its own id: its links are checked literally, with sets built once.
    void validateLinksOfStrayNode(const DesignNode& node) {
        if (!node.parentId) {
            if (!pageSet().contains(&node.id)) {
                throw DesignDocumentError::rootMustBePage(node.id);
            }
            return;
        }
        const DesignNode* parent = document_.find(*node.parentId);
        if (parent == nullptr) {
            throw DesignDocumentError::parentNotFound(*node.parentId);
        }
        if (!childSet(*node.parentId, *parent).contains(&node.id)) {
            throw DesignDocumentError::parentMissingChild(*node.parentId, node.id);
        }
    }

    const PointedIDSet& pageSet() {
        if (!pages_) {
            pages_.emplace();
            for (const NodeID& pageId : document_.pages) {
                pages_->insert(&pageId);
            }
        }
        return *pages_;
    }

    const PointedIDSet& childSet(const NodeID& parentId, const DesignNode& parent) {
        auto [position, inserted] = childrenByParent_.try_emplace(&parentId);
        if (inserted) {
            for (const NodeID& childId : parent.children) {
                position->second.insert(&childId);
            }
        }
        return position->second;
    }

    const DesignDocument& document_;
    Numbering numbering_;
    std::vector<EntryMark> marks_;
    // The looked-up children of the nodes on the walk's path, in path order.
    std::vector<ResolvedChild> lookedUp_;
    std::optional<PointedIDSet> pages_;
    std::unordered_map<const NodeID*, PointedIDSet, PointedIDHash, PointedIDEqual> childrenByParent_;
};

} // namespace

void DesignDocument::validateTreeIntegrity() const {
    TreeCheck check(*this);
    check.validatePages();
    check.validateTable();
    validateComments(*this);
}

} // namespace zentik
