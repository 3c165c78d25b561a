#include "DesignDocument/ConstraintPlacement.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/ListEditsInPlace.hpp"
#include "DesignDocument/PointedIDSet.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zentik {

namespace {

constexpr const char* onlyChildNodesReason = "Only child nodes can define constraints.";
constexpr const char* floatingOrFreeformReason =
    "Constraints apply only inside freeform containers or to absolute/overlay children.";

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
    if (!constraintsFitPlacement(layout.constraints, layout.positioning, parent->authored.layout.direction)) {
        throw DesignDocumentError::invalidConstraints(node.id, floatingOrFreeformReason);
    }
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
        if (enteredUnderOwnId_ == marks_.size()) {
            return; // every entry passes the first test below
        }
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
            foundStrayNode_ = true;
            validateLinksOfStrayNode(node);
        }
    }

    // Whether a node is stored under a key other than its own id; checks limited to changes assume none is.
    bool foundStrayNode() const noexcept { return foundStrayNode_; }
    // Whether some child list names one child more than once.
    bool foundRepeatedChild() const noexcept { return foundRepeatedChild_; }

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
            } else {
                // Entered only under the parent it names, once: the list names it again.
                foundRepeatedChild_ = true;
            }
        }
    }

    // The node's own rules, then it joins the path.
    void enter(std::vector<Frame>& path, const NodeID& id, const Numbering::Found& found,
               bool storedUnderOwnId) {
        const DesignNode& node = *found.entry->value;
        validateNodeRules(document_, id, node);
        marks_[found.number] = EntryMark{WalkState::visiting, storedUnderOwnId};
        enteredUnderOwnId_ += storedUnderOwnId ? 1 : 0; // an entry is entered once
        path.push_back(Frame{&id, &node, found.number, node.children.size(), 0, lookedUp_.size(), 0, 0});
    }

    // Replaces the frame's looked-up children (it is the top of the path, so they end `lookedUp_`) with the
    // next few.
    void lookUpNextChildren(Frame& frame) {
        const std::vector<NodeID>& children = frame.node->children;
        frame.firstLookedUp = frame.nextChild;
        frame.lookedUpEnd = std::min(frame.childCount, frame.nextChild + lookAhead);
        const std::size_t count = frame.lookedUpEnd - frame.firstLookedUp;
        std::array<Numbering::Found, lookAhead> found;
        numbering_.findEach(std::span<const NodeID>(children).subspan(frame.firstLookedUp, count),
                            found.data());
        // The table first, then the nodes it found, so that the reads of each pass are all under way at once.
        for (std::size_t index = 0; index < count; ++index) {
            if (found[index].entry != nullptr) {
                prefetchCheckedLines(*found[index].entry->value);
                __builtin_prefetch(&marks_[found[index].number]);
            }
        }
        lookedUp_.resize(frame.lookedUpOffset + count);
        ResolvedChild* lookedUp = lookedUp_.data() + frame.lookedUpOffset;
        for (std::size_t index = 0; index < count; ++index) {
            lookedUp[index] = ResolvedChild{found[index]};
            readLinks(lookedUp[index], *frame.id);
        }
    }

    // Asks for the lines of a node that the walk reads: its id, parent link and child list, and the layout
    // its rules read.
    static void prefetchCheckedLines(const DesignNode& node) {
        __builtin_prefetch(&node.id);
        __builtin_prefetch(&node.parentId);
        __builtin_prefetch(reinterpret_cast<const char*>(&node.parentId) + sizeof(node.parentId) - 1);
        __builtin_prefetch(&node.children);
        __builtin_prefetch(&node.authored.layout.constraints);
        __builtin_prefetch(reinterpret_cast<const char*>(&node.authored.layout.constraints) +
                           sizeof(node.authored.layout.constraints) - 1);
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
        if (node.type == NodeType::image) {
            __builtin_prefetch(&node.authored.imageAssetId);
        }
        // The first lines of its child list, which the walk reads to look its children up.
        const std::size_t listBytes = std::min(node.children.size(), lookAhead) * sizeof(NodeID);
        const char* list = reinterpret_cast<const char*>(node.children.data());
        for (std::size_t offset = 0; offset < listBytes; offset += 64) {
            __builtin_prefetch(list + offset);
        }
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
        auto [slot, inserted] = childrenByParent_.tryEmplace(&parentId);
        if (inserted) {
            slot->value.reserve(parent.children.size());
            for (const NodeID& childId : parent.children) {
                slot->value.insert(&childId);
            }
        }
        return slot->value;
    }

    const DesignDocument& document_;
    Numbering numbering_;
    std::vector<EntryMark> marks_;
    // The looked-up children of the nodes on the walk's path, in path order.
    std::vector<ResolvedChild> lookedUp_;
    std::optional<PointedIDSet> pages_;
    PointedIDMap<PointedIDSet> childrenByParent_;
    std::size_t enteredUnderOwnId_ = 0; // entries the walk entered whose key is their node's id
    bool foundStrayNode_ = false;
    bool foundRepeatedChild_ = false;
};

// Whether a document that differs from a proven one only in what its storage says changed is sound, looking
// only at the changed nodes, the parts of their lists that changed, and the paths above moved nodes. A sound
// tree is one where the pages are pages, every listed child names the listing node as parent, every parented
// node is listed by its parent, every parentless node is a listed page, the node rules hold, and no parent
// chain loops: the full walk accepts exactly those. Any doubt answers false, and the caller walks the whole
// tree, which reports the first problem as it always does.
class ChangeCheck {
  public:
    ChangeCheck(const DesignDocument& document, const TreeIntegrityProof& proof,
                const NodeTable::ChangesSinceMark& nodeChanges, const ListEditsInPlace& inPlace)
        : document_(document), proof_(proof), nodeChanges_(nodeChanges),
          pagesChanged_(!proof.provenPagesEqual(document.pages)),
          inserted_(inPlace.inserted != nullptr && nodeChanges.unchanged(inPlace.inserted->parentId)
                        ? inPlace.inserted
                        : nullptr),
          removed_(inPlace.removed != nullptr && proof.childListsRepeatNothing() &&
                           nodeChanges.unchanged(inPlace.removed->parentId)
                       ? inPlace.removed
                       : nullptr),
          mayRepeatChild_(!proof.childListsRepeatNothing()) {}

    bool treeIsSound() {
        if (!document_.assets.imagesById().provablyEqual(proof_.images())) {
            return false; // image rules of unchanged nodes could fail: not worth tracking
        }
        bool sound = true;
        nodeChanges_.forEach([&](const NodeID& key, const DesignNode* before, const DesignNode* after) {
            if (sound) {
                sound = after ? changedNodeIsSound(key, before, *after) : removalIsSound(key, *before);
                removedAny_ = removedAny_ || after == nullptr;
            }
        });
        return sound && (inserted_ == nullptr || insertionIsSound()) && (!pagesChanged_ || pagesAreSound()) &&
               movedNodesReachPages();
    }

    // Comments must be checked again when they changed or a node they may name has gone.
    bool commentsNeedCheck() const {
        return removedAny_ || !document_.comments.commentsById().provablyEqual(proof_.comments());
    }

    // Whether some child list may name a child twice: the proven document's lists may, or a changed
    // stretch may name a child again.
    bool mayRepeatChild() const noexcept { return mayRepeatChild_; }
    // Whether the page list differs from the proven one.
    bool pagesChanged() const noexcept { return pagesChanged_; }

  private:
    const DesignNode* after(const NodeID& id) const { return document_.find(id); }
    // Unchanged nodes keep the links and rules the proven document checked.
    bool unchanged(const NodeID& id) const { return nodeChanges_.unchanged(id); }

    bool isSoundPage(const NodeID& id) const {
        const DesignNode* page = after(id);
        return page != nullptr && page->type == NodeType::page && !page->parentId;
    }
    bool isListedPage(const NodeID& id) const {
        return std::find(document_.pages.begin(), document_.pages.end(), id) != document_.pages.end();
    }

    bool changedNodeIsSound(const NodeID& key, const DesignNode* previous, const DesignNode& node) {
        if (!(node.id == key) || !nodeRulesHold(key, node)) {
            return false;
        }
        // A proven page stays listed while the page list is unchanged.
        if (previous && !previous->parentId && !pagesChanged_ && !isSoundPage(key)) {
            return false;
        }
        if (!childrenAreSound(key, previous, node) || !parentListsNode(key, previous, node)) {
            return false;
        }
        if (previous && !oldParentLetGo(key, *previous, &node)) {
            return false;
        }
        if (!previous || previous->parentId != node.parentId) {
            moved_.push_back(&key);
            movedExistingNode_ = movedExistingNode_ || previous != nullptr;
        }
        return true;
    }

    bool removalIsSound(const NodeID& key, const DesignNode& previous) {
        if (!previous.parentId) {
            return pagesChanged_; // a removed page must have left the page list
        }
        // Children that did not change still name the removed node.
        return oldParentLetGo(key, previous, nullptr) &&
               std::none_of(previous.children.begin(), previous.children.end(),
                            [&](const NodeID& childId) { return unchanged(childId); });
    }

    bool nodeRulesHold(const NodeID& key, const DesignNode& node) const {
        try {
            validateNodeRules(document_, key, node);
        } catch (const DesignDocumentError&) {
            return false;
        }
        return true;
    }

    // A parent that still lists the node where the proven document had it must still be its parent.
    bool oldParentLetGo(const NodeID& key, const DesignNode& previous, const DesignNode* node) {
        if (!previous.parentId || (node != nullptr && node->parentId == previous.parentId)) {
            return true; // no old parent, or it is still the parent
        }
        const DesignNode* oldParent = after(*previous.parentId);
        if (oldParent == nullptr) {
            return true; // removed as well; this node's new link is checked on its own
        }
        if (removed_ != nullptr && removed_->parentId == *previous.parentId && removed_->childId == key) {
            return true; // its one entry was taken out where the list lies
        }
        return !unchanged(*previous.parentId) && !lists(*oldParent, key);
    }

    // List entries the proven document already had are as sound as then, unless their child changed, which
    // oldParentLetGo() covers; so only the stretch between the common start and end is read. Constraints of
    // children read this node's direction, so a new direction checks every child.
    bool childrenAreSound(const NodeID& key, const DesignNode* previous, const DesignNode& node) {
        const std::vector<NodeID>& now = node.children;
        const std::vector<NodeID> none;
        const std::vector<NodeID>& earlier = previous ? previous->children : none;
        const std::size_t shorter = std::min(now.size(), earlier.size());
        std::size_t head = 0;
        while (head < shorter && now[head] == earlier[head]) {
            ++head;
        }
        std::size_t tail = 0;
        while (tail < shorter - head && now[now.size() - 1 - tail] == earlier[earlier.size() - 1 - tail]) {
            ++tail;
        }
        for (std::size_t index = head; index < now.size() - tail; ++index) {
            const DesignNode* child = after(now[index]);
            if (child == nullptr || !child->parentId || !(*child->parentId == key)) {
                return false;
            }
        }
        // Children it listed before that did not change still name it, so it must still list them.
        for (std::size_t index = head; index < earlier.size() - tail; ++index) {
            if (unchanged(earlier[index]) && after(earlier[index]) && !lists(node, earlier[index])) {
                return false;
            }
        }
        if (!mayRepeatChild_) {
            mayRepeatChild_ = stretchRepeatsChild(key, now, earlier, head, tail);
        }
        if (previous && previous->authored.layout.direction == node.authored.layout.direction) {
            return true;
        }
        return std::all_of(now.begin(), now.end(), [&](const NodeID& childId) {
            const DesignNode* child = after(childId);
            return child != nullptr && nodeRulesHold(childId, *child);
        });
    }

    // A parented node is listed by its parent; a parentless one is a listed page.
    bool parentListsNode(const NodeID& key, const DesignNode* previous, const DesignNode& node) {
        if (!node.parentId) {
            return isListedPage(key) && isSoundPage(key);
        }
        const DesignNode* parent = after(*node.parentId);
        if (parent == nullptr) {
            return false;
        }
        if (unchanged(*node.parentId)) {
            // The parent's list is as proven, and it listed exactly the nodes that named it, apart from
            // entries inserted in place.
            return (previous && previous->parentId == node.parentId) || isInsertedUnder(*node.parentId, key);
        }
        return lists(*parent, key);
    }

    // The entries inserted in place into a list the table's log shows unchanged: the rest of the list is as
    // proven, so the parent's own rules (a text takes no children) and the new entries are what is left.
    bool insertionIsSound() {
        const DesignNode* parent = after(inserted_->parentId);
        if (parent == nullptr || inserted_->from + inserted_->count > parent->children.size() ||
            !nodeRulesHold(inserted_->parentId, *parent)) {
            return false;
        }
        for (std::size_t index = inserted_->from; index < inserted_->from + inserted_->count; ++index) {
            const NodeID& childId = parent->children[index];
            const DesignNode* child = after(childId);
            if (child == nullptr || !child->parentId || !(*child->parentId == inserted_->parentId)) {
                return false;
            }
            // The proven rest of the list names every child whose proven parent this is.
            mayRepeatChild_ =
                mayRepeatChild_ || inserted_->count != 1 || hadProvenParent(childId, inserted_->parentId);
        }
        return true;
    }

    bool hadProvenParent(const NodeID& childId, const NodeID& parentId) const {
        const DesignNode* proven = nodeChanges_.valueAtMark(childId);
        return proven != nullptr && proven->parentId && *proven->parentId == parentId;
    }

    // Whether the changed stretch of a list (between the entries it shares with the proven list at both ends)
    // names a child twice or names one the shared entries name. A proven list named no child twice and named
    // exactly the children whose proven parent it was, so a child of that parent missing from the proven
    // stretch sits among the shared entries.
    bool stretchRepeatsChild(const NodeID& key, const std::vector<NodeID>& now,
                             const std::vector<NodeID>& earlier, std::size_t head, std::size_t tail) const {
        PointedIDSet stretch;
        for (std::size_t index = head; index < now.size() - tail; ++index) {
            if (!stretch.insert(&now[index]).second) {
                return true;
            }
        }
        std::optional<PointedIDSet> provenStretch;
        for (const NodeID* childId : stretch) {
            if (!hadProvenParent(*childId, key)) {
                continue;
            }
            if (!provenStretch) {
                provenStretch.emplace();
                for (std::size_t index = head; index < earlier.size() - tail; ++index) {
                    provenStretch->insert(&earlier[index]);
                }
            }
            if (!provenStretch->contains(childId)) {
                return true;
            }
        }
        return false;
    }

    bool isInsertedUnder(const NodeID& parentId, const NodeID& childId) const {
        if (inserted_ == nullptr || !(inserted_->parentId == parentId)) {
            return false;
        }
        const std::vector<NodeID>& children = after(parentId)->children;
        const std::size_t end = std::min(inserted_->from + inserted_->count, children.size());
        return std::find(children.begin() + static_cast<std::ptrdiff_t>(std::min(inserted_->from, end)),
                         children.begin() + static_cast<std::ptrdiff_t>(end),
                         childId) != children.begin() + static_cast<std::ptrdiff_t>(end);
    }

    // With a changed page list, every page is checked, and a proven page that left the list must have gone or
    // changed (a changed node was checked on its own).
    bool pagesAreSound() const {
        for (const NodeID& pageId : document_.pages) {
            if (!isSoundPage(pageId)) {
                return false;
            }
        }
        for (const NodeID& pageId : proof_.pages()) {
            if (after(pageId) && unchanged(pageId) && !isListedPage(pageId)) {
                return false;
            }
        }
        return true;
    }

    // A loop of parent links must pass through a node whose link changed, so walking up from each of those to
    // a parentless node finds every loop. Nodes known to reach one end later walks early. When only new nodes
    // have new links, a walk also ends at the first node that keeps its proven link: the links above it are
    // the proven ones too, since a proven link never names a node that did not exist.
    bool movedNodesReachPages() {
        std::unordered_set<const DesignNode*> reachesPage;
        std::unordered_set<const DesignNode*> path;
        for (const NodeID* movedId : moved_) {
            path.clear();
            const NodeID* id = movedId;
            const DesignNode* node = after(*id);
            while (node != nullptr && node->parentId && !reachesPage.contains(node) &&
                   (movedExistingNode_ || !keepsProvenLink(*id, *node))) {
                if (!path.insert(node).second) {
                    return false;
                }
                id = &*node->parentId;
                node = after(*id);
            }
            if (node == nullptr) {
                return false;
            }
            reachesPage.insert(path.begin(), path.end());
        }
        return true;
    }

    bool keepsProvenLink(const NodeID& id, const DesignNode& node) const {
        if (nodeChanges_.unchanged(id)) {
            return true;
        }
        const DesignNode* proven = nodeChanges_.valueAtMark(id);
        return proven != nullptr && proven->parentId == node.parentId;
    }

    // Whether the parent lists the child. Comparing cached hashes makes a scan cheap; a parent asked about
    // often gets a set instead.
    bool lists(const DesignNode& parent, const NodeID& childId) {
        constexpr std::size_t scansBeforeSet = 4;
        ListedChildren& listed = listedChildren_[&parent];
        if (listed.scans < scansBeforeSet) {
            ++listed.scans;
            return std::find(parent.children.begin(), parent.children.end(), childId) !=
                   parent.children.end();
        }
        if (listed.ids.empty()) {
            for (const NodeID& id : parent.children) {
                listed.ids.insert(&id);
            }
        }
        return listed.ids.contains(&childId);
    }

    struct ListedChildren {
        std::size_t scans = 0;
        PointedIDSet ids;
    };

    const DesignDocument& document_;
    const TreeIntegrityProof& proof_;
    const NodeTable::ChangesSinceMark& nodeChanges_;
    const bool pagesChanged_;
    // None when the log shows the parent changed: its list is compared whole.
    const InsertedChildren* inserted_;
    const RemovedChild* removed_;
    bool mayRepeatChild_;
    bool removedAny_ = false;
    bool movedExistingNode_ = false;   // a node that existed before the changes has a new parent link
    std::vector<const NodeID*> moved_; // changed nodes whose parent link is new
    std::unordered_map<const DesignNode*, ListedChildren> listedChildren_;
};

// Whether new subtrees stored below nodes of a document that was sound just before keep it sound, looking
// only at the new nodes and the rewritten lists. The rest of the tree is as proven, so what is left is: each
// rewritten list keeps its proven entries in order and adds only new roots that name that parent, each new
// node's listed children are new nodes that name it, every new node is reached once that way (so it hangs
// below a proven node and no parent chain loops), and the node rules of the new nodes and the rewritten
// parents hold. Any doubt answers false, and the caller walks the whole tree.
//
// The new nodes' ids must be distinct and new to the document (the caller saw the table grow by their count).
class AddedSubtreesCheck {
  public:
    AddedSubtreesCheck(const DesignDocument& document, const std::vector<NodeTable::ValuePointer>& added)
        : document_(document), added_(added), reached_(added.size(), false) {}

    bool holds(const std::vector<NodeTable::ValuePointer>& parentsBefore) {
        for (const NodeTable::ValuePointer& before : parentsBefore) {
            if (!rewrittenListIsSound(*before)) {
                return false;
            }
        }
        std::size_t checked = 0;
        while (!pending_.empty()) {
            const DesignNode& node = *added_[pending_.back()];
            pending_.pop_back();
            ++checked;
            if (!rulesHold(node.id, node)) {
                return false;
            }
            for (const NodeID& childId : node.children) {
                if (!reachNewChild(childId, node.id)) {
                    return false;
                }
            }
        }
        return checked == added_.size();
    }

  private:
    // The parent's list now is its proven list with new roots inserted between the proven entries.
    bool rewrittenListIsSound(const DesignNode& before) {
        const DesignNode* parent = document_.find(before.id);
        if (parent == nullptr || !rulesHold(before.id, *parent)) {
            return false;
        }
        const std::vector<NodeID>& proven = before.children;
        std::size_t kept = 0;
        for (const NodeID& childId : parent->children) {
            if (kept < proven.size() && childId == proven[kept]) {
                ++kept;
            } else if (!reachNewChild(childId, before.id)) {
                return false;
            }
        }
        return kept == proven.size();
    }

    // A listed child must be a new node naming the listing node, listed nowhere else so far.
    bool reachNewChild(const NodeID& childId, const NodeID& parentId) {
        const std::optional<std::size_t> place = placeOf(childId);
        if (!place || reached_[*place]) {
            return false;
        }
        const DesignNode& child = *added_[*place];
        if (!child.parentId || !(*child.parentId == parentId)) {
            return false;
        }
        reached_[*place] = true;
        pending_.push_back(*place);
        nextPlace_ = *place + 1;
        return true;
    }

    // Where the new node `id` lies in `added_`. New nodes are mostly listed in the order they were given
    // (copies of siblings beside their sources), so the place after the last one reached is tried first; the
    // table of every new id is built only when that guess fails, sparing a lookup in it per node.
    std::optional<std::size_t> placeOf(const NodeID& id) {
        if (nextPlace_ < added_.size() && added_[nextPlace_]->id == id) {
            return nextPlace_;
        }
        if (placeOf_.empty()) {
            placeOf_.reserve(added_.size());
            for (std::size_t index = 0; index < added_.size(); ++index) {
                placeOf_.tryEmplace(&added_[index]->id, index);
            }
        }
        const std::size_t* place = placeOf_.find(&id);
        return place ? std::optional<std::size_t>(*place) : std::nullopt;
    }

    bool rulesHold(const NodeID& id, const DesignNode& node) const {
        try {
            validateNodeRules(document_, id, node);
        } catch (const DesignDocumentError&) {
            return false;
        }
        return true;
    }

    const DesignDocument& document_;
    const std::vector<NodeTable::ValuePointer>& added_;
    // Each new node's place in `added_`, by its id where it lies in the node; built on first need.
    PointedIDMap<std::size_t> placeOf_;
    std::size_t nextPlace_ = 0;
    std::vector<bool> reached_;
    std::vector<std::size_t> pending_;
};

} // namespace

bool DesignDocument::addedSubtreesAreSound(const std::vector<NodeTable::ValuePointer>& nodes,
                                           const std::vector<NodeTable::ValuePointer>& parentsBefore) const {
    return AddedSubtreesCheck(*this, nodes).holds(parentsBefore);
}

void TreeIntegrityProof::record(const DesignDocument& document, bool childListsRepeatNothing,
                                bool pagesAsProven) {
    if (!proven_ || !(pagesAsProven || provenPagesEqual(document.pages))) {
        pages_ = std::make_shared<const std::vector<NodeID>>(document.pages);
    }
    nodesMark_ = document.nodesById.markForChanges();
    images_ = document.assets.imagesById();
    comments_ = document.comments.commentsById();
    childListsRepeatNothing_ = childListsRepeatNothing;
    proven_ = true;
}

void DesignDocument::validateTreeIntegrity() const {
    validateTreeIntegrity(ListEditsInPlace{});
}

void DesignDocument::validateTreeIntegrity(const ListEditsInPlace& inPlace) const {
    if (integrityProof.holds()) {
        if (const std::optional<NodeTable::ChangesSinceMark> nodeChanges =
                nodesById.changesSince(integrityProof.nodesMark())) {
            ChangeCheck changes(*this, integrityProof, *nodeChanges, inPlace);
            if (changes.treeIsSound()) {
                if (changes.commentsNeedCheck()) {
                    validateComments(*this);
                }
                integrityProof.record(*this, !changes.mayRepeatChild(), !changes.pagesChanged());
                return;
            }
        }
    }
    integrityProof.clear();
    TreeCheck check(*this);
    check.validatePages();
    check.validateTable();
    validateComments(*this);
    if (!check.foundStrayNode()) {
        integrityProof.record(*this, !check.foundRepeatedChild(), false);
    }
}

} // namespace zentik
