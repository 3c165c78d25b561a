#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/ListEditsInPlace.hpp"
#include "DesignDocument/PointedIDSet.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// Where an insertion at `index` lands in a list of `count`: none appends, anything else is clamped to
// 0...count.
std::size_t insertionPosition(std::optional<std::int64_t> index, std::size_t count) {
    if (!index) {
        return count;
    }
    if (*index < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(*index) > count ? count : static_cast<std::size_t>(*index);
}

// A copy of the node listing `children`, without a copy of its own list made and dropped on the way (a parent
// of thousands of children). Keep it in step with DesignNode's fields.
DesignNode withChildren(const DesignNode& node, std::vector<NodeID> children) {
    return DesignNode{node.id,       node.type,    node.name, node.parentId, std::move(children),
                      node.authored, node.metadata};
}

// Whether the document passes its integrity check as it is (which then proves it for later checks).
bool passesIntegrityCheck(const DesignDocument& document) {
    try {
        document.validateTreeIntegrity();
    } catch (const DesignDocumentError&) {
        return false;
    }
    return true;
}

// Appends the root and every node below it that is not collected yet, in pre-order, each once: a repeated or
// cyclic children list neither repeats nor loops, and listed ids missing from the table contribute nothing.
// The ids they are listed under go to `collected`, the nodes as the table holds them to `removed`, which
// keeps alive the lists the ids point into. Shared by the walks of several roots, so many small subtrees
// cost no set each, nor a stack (`pending`, empty between walks).
using PendingRemovals = std::vector<std::pair<const NodeID*, NodeTable::ValuePointer>>;
void collectSubtree(const NodeTable& nodes, const NodeID& rootId, NodeTable::ValuePointer root,
                    std::vector<const NodeID*>& collected, PointedIDSet& collectedSet,
                    std::vector<NodeTable::ValuePointer>& removed, PendingRemovals& pending) {
    pending.emplace_back(&rootId, std::move(root));
    while (!pending.empty()) {
        auto [id, node] = std::move(pending.back());
        pending.pop_back();
        if (!collectedSet.insert(id).second) {
            continue;
        }
        collected.push_back(id);
        const std::vector<NodeID>& children = node->children;
        removed.push_back(std::move(node));
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (NodeTable::ValuePointer childNode = nodes.findShared(*child)) {
                pending.emplace_back(&*child, std::move(childNode));
            }
        }
    }
}

// The place of the entry of `id` in `ids`, looked for from the end, where moves and removals out of a long
// list usually take it; none when the list does not name it.
std::optional<std::ptrdiff_t> placeFromTheEnd(const std::vector<NodeID>& ids, const NodeID& id) {
    const auto entry = std::find(ids.rbegin(), ids.rend(), id);
    if (entry == ids.rend()) {
        return std::nullopt;
    }
    return std::distance(entry, ids.rend()) - 1;
}

// Erases the parent's list entry at `place` where the list lies when the table alone holds the parent (true),
// otherwise in a copy of the parent (false).
bool eraseChildEntry(NodeTable& nodes, const NodeID& parentId, std::ptrdiff_t place) {
    const auto takeOut = [place](DesignNode& parent) {
        parent.children.erase(parent.children.begin() + place);
    };
    if (nodes.updateInPlace(parentId, takeOut)) {
        return true;
    }
    nodes.update(parentId, takeOut);
    return false;
}

// Comments pinned to a removed node go with it, whether their anchor is live or already orphaned.
void removeCommentsAnchored(CommentStore& comments, const PointedIDSet& removedNodeIds) {
    std::vector<CanonicalText> doomed;
    for (const auto& [key, comment] : comments) {
        const std::optional<NodeID> anchorNode = comment.anchor.referencedNodeId();
        if (anchorNode && removedNodeIds.contains(&*anchorNode)) {
            doomed.push_back(key);
        }
    }
    for (const CanonicalText& key : doomed) {
        comments.erase(key);
    }
}

} // namespace

std::optional<DesignNode> DesignDocument::parent(const NodeID& id) const {
    const DesignNode* node = find(id);
    if (node == nullptr) {
        throw DesignDocumentError::nodeNotFound(id);
    }
    if (!node->parentId) {
        return std::nullopt;
    }
    const DesignNode* parentNode = find(*node->parentId);
    if (parentNode == nullptr) {
        throw DesignDocumentError::parentNotFound(*node->parentId);
    }
    return *parentNode;
}

std::vector<DesignNode> DesignDocument::children(const NodeID& id) const {
    const DesignNode* node = find(id);
    if (node == nullptr) {
        throw DesignDocumentError::nodeNotFound(id);
    }
    std::vector<DesignNode> result;
    result.reserve(node->children.size());
    for (const NodeID& childId : node->children) {
        const DesignNode* child = find(childId);
        if (child == nullptr) {
            throw DesignDocumentError::childNotFound(childId);
        }
        result.push_back(*child);
    }
    return result;
}

void DesignDocument::addPage(DesignNode page) {
    if (page.type != NodeType::page) {
        throw DesignDocumentError::rootMustBePage(page.id);
    }
    if (page.parentId) {
        throw DesignDocumentError::pageCannotHaveParent(page.id);
    }
    if (contains(page.id)) {
        throw DesignDocumentError::duplicateNodeID(page.id);
    }
    const NodeID id = page.id; // copied first: the move below empties page.id
    nodesById.insertOrAssign(id, std::move(page));
    pages.push_back(id);
    // A failed check keeps the page: callers that must not keep it work on a copy.
    validateTreeIntegrity();
}

void DesignDocument::addNode(DesignNode node, const NodeID& parentId, std::optional<std::int64_t> index) {
    if (contains(node.id)) {
        throw DesignDocumentError::duplicateNodeID(node.id);
    }
    if (!contains(parentId)) {
        throw DesignDocumentError::parentNotFound(parentId);
    }
    if (node.type == NodeType::page) {
        throw DesignDocumentError::invalidParentForPage(node.id);
    }
    const NodeID id = node.id;
    node.parentId = parentId;
    nodesById.insertOrAssign(id, std::move(node));
    if (insertChildInPlace(id, parentId, index)) {
        return;
    }
    // The parent as it was is kept to undo with, not a copy of the table: a kept copy would make both writes
    // copy their shards.
    const NodeTable::ValuePointer parentBefore = nodesById.findShared(parentId);
    nodesById.update(parentId, [&](DesignNode& parentNode) {
        const std::size_t position = insertionPosition(index, parentNode.children.size());
        parentNode.children.insert(parentNode.children.begin() + static_cast<std::ptrdiff_t>(position), id);
    });
    try {
        validateTreeIntegrity();
    } catch (const DesignDocumentError&) {
        // The id was absent (checked above), so taking it out and putting the parent back restores the table.
        nodesById.erase(id);
        nodesById.insertOrAssign(parentId, parentBefore);
        throw;
    }
}

// Many children added to one parent in a row (a patch, a paste) would copy its whole list for each one; once
// the document's table holds the only copy of the parent, the list grows where it is. A parent still shared
// with another document is copied first, unlogged as well, so the check is told of the one new entry and
// need not compare the copied list with the proven one.
bool DesignDocument::insertChildInPlace(const NodeID& id, const NodeID& parentId,
                                        std::optional<std::int64_t> index) {
    if (!integrityProof.holds()) {
        return false; // the whole tree is walked anyway
    }
    std::size_t position = 0;
    const bool inserted = nodesById.updateUnlogged(parentId, [&](DesignNode& parentNode) {
        position = insertionPosition(index, parentNode.children.size());
        parentNode.children.insert(parentNode.children.begin() + static_cast<std::ptrdiff_t>(position), id);
    });
    if (!inserted) {
        return false;
    }
    try {
        const InsertedChildren inserted{parentId, position, 1};
        validateTreeIntegrity(ListEditsInPlace{&inserted, nullptr});
    } catch (...) {
        // The table's log does not show the in-place write, so no later check may trust it until the list is
        // as it was.
        integrityProof.clear();
        const auto takeOut = [position](DesignNode& parentNode) {
            parentNode.children.erase(parentNode.children.begin() + static_cast<std::ptrdiff_t>(position));
        };
        if (!nodesById.updateInPlace(parentId, takeOut)) {
            nodesById.update(parentId, takeOut);
        }
        nodesById.erase(id);
        throw;
    }
    return true;
}

void DesignDocument::moveNode(const NodeID& id, const NodeID& parentId, std::int64_t index) {
    const DesignNode* node = find(id);
    if (node == nullptr) {
        throw DesignDocumentError::nodeNotFound(id);
    }
    if (!node->parentId) {
        throw DesignDocumentError::invalidParentForPage(id);
    }
    const NodeID oldParentId = *node->parentId; // copied: the node's record is replaced below
    if (moveChildInPlace(id, oldParentId, parentId, index)) {
        return;
    }
    nodesById.update(oldParentId, [&id](DesignNode& oldParent) { std::erase(oldParent.children, id); });
    // Within the same parent the list is one shorter now; the index then names the node's final place.
    nodesById.update(parentId, [&](DesignNode& parent) {
        const std::size_t position = insertionPosition(index, parent.children.size());
        parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(position), id);
    });
    nodesById.update(id, [&parentId](DesignNode& moved) { moved.parentId = parentId; });
    validateTreeIntegrity();
}

// Moves out of a long list usually take entries near its end (an agent emptying a frame, a drag of the
// last layers), and once the document's table holds the only copy of a list it changes where it lies; with
// no list naming a child twice the one entry found is all there is to take out.
bool DesignDocument::moveChildInPlace(const NodeID& id, const NodeID& oldParentId, const NodeID& parentId,
                                      std::int64_t index) {
    const DesignNode* oldParent = find(oldParentId);
    if (!integrityProof.holds() || !integrityProof.childListsRepeatNothing() || oldParentId == parentId ||
        oldParent == nullptr || !contains(parentId)) {
        return false;
    }
    const std::optional<std::ptrdiff_t> from = placeFromTheEnd(oldParent->children, id);
    if (!from) {
        return false;
    }
    const bool removedInPlace = eraseChildEntry(nodesById, oldParentId, *from);
    std::size_t position = 0;
    const auto putIn = [&](DesignNode& parent) {
        position = insertionPosition(index, parent.children.size());
        parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(position), id);
    };
    const bool insertedInPlace = nodesById.updateInPlace(parentId, putIn);
    if (!insertedInPlace) {
        nodesById.update(parentId, putIn);
    }
    nodesById.update(id, [&parentId](DesignNode& moved) { moved.parentId = parentId; });
    const InsertedChildren inserted{parentId, position, 1};
    const RemovedChild removed{oldParentId, id};
    try {
        validateTreeIntegrity(
            ListEditsInPlace{insertedInPlace ? &inserted : nullptr, removedInPlace ? &removed : nullptr});
    } catch (...) {
        // The table's log does not show the in-place writes, so no later check may trust it.
        integrityProof.clear();
        throw;
    }
    return true;
}

std::vector<DesignNode> DesignDocument::removeNode(const NodeID& id) {
    std::vector<DesignNode> removed;
    for (const NodeTable::ValuePointer& node : removeNodes({id})) {
        removed.push_back(*node);
    }
    return removed;
}

void DesignDocument::addSubtrees(std::vector<NodeTable::ValuePointer> nodes,
                                 std::vector<std::pair<NodeID, std::vector<NodeID>>> childLists) {
    std::vector<NodeTable::ValuePointer> parentsBefore;
    parentsBefore.reserve(childLists.size());
    for (const auto& [parentId, children] : childLists) {
        NodeTable::ValuePointer parent = nodesById.findShared(parentId);
        if (parent == nullptr) {
            throw DesignDocumentError::parentNotFound(parentId);
        }
        parentsBefore.push_back(std::move(parent));
    }
    const bool provenBefore = integrityProof.holds() && passesIntegrityCheck(*this);
    const bool listsRepeatedNothing = integrityProof.childListsRepeatNothing();
    const std::size_t countBefore = nodesById.size();
    nodesById.insertAllKeyed(nodes, [](const DesignNode& node) -> const NodeID& { return node.id; });
    for (std::size_t index = 0; index < childLists.size(); ++index) {
        auto& [parentId, children] = childLists[index];
        nodesById.insertOrAssign(parentId, withChildren(*parentsBefore[index], std::move(children)));
    }
    // A new id that was taken already replaced a node: only the whole walk can tell what that did. A table
    // grown by the count also shows the new ids distinct, which the check of the added subtrees relies on.
    if (provenBefore && nodesById.size() == countBefore + nodes.size() &&
        addedSubtreesAreSound(nodes, parentsBefore)) {
        integrityProof.record(*this, listsRepeatedNothing, false);
        return;
    }
    validateTreeIntegrity();
}

std::vector<NodeTable::ValuePointer> DesignDocument::removeNodes(std::vector<NodeID> ids) {
    // Everything that can fail is looked at before the first write. The sets hold ids where they lie in
    // `ids` and in the removed nodes, which are held until the end.
    std::vector<const NodeID*> collected;
    PointedIDSet collectedSet;
    std::vector<NodeTable::ValuePointer> removed;
    // The listed ids each parent lets go of, parents in the order first met.
    std::vector<std::pair<const NodeID*, PointedIDSet>> releasedByParent;
    PointedIDMap<std::size_t> parentPlaces;
    PointedIDSet releasedPages;
    PendingRemovals pending;
    collected.reserve(ids.size());
    collectedSet.reserve(ids.size());
    removed.reserve(ids.size());
    for (const NodeID& id : ids) {
        NodeTable::ValuePointer target = nodesById.findShared(id);
        if (target == nullptr) {
            throw DesignDocumentError::nodeNotFound(id);
        }
        if (collectedSet.contains(&id)) {
            continue; // inside an earlier one's subtree
        }
        if (const std::optional<NodeID>& parentId = target->parentId) {
            // Siblings share the parent, which is looked up once.
            const auto [place, isNew] = parentPlaces.tryEmplace(&*parentId, releasedByParent.size());
            if (isNew) {
                if (!contains(*parentId)) {
                    throw DesignDocumentError::parentNotFound(*parentId);
                }
                releasedByParent.emplace_back(&*parentId, PointedIDSet{});
            }
            releasedByParent[place->value].second.insert(&id);
        } else {
            releasedPages.insert(&id);
        }
        collectSubtree(nodesById, id, std::move(target), collected, collectedSet, removed, pending);
    }

    // One node out of a long list (a delete of the last layers, one by one) takes its one entry out where the
    // list lies, as a move does. The parent and child ids are copied: the list of releases is cleared.
    std::optional<std::pair<NodeID, NodeID>> removedInPlace;
    if (releasedByParent.size() == 1 && releasedByParent.front().second.size() == 1 &&
        releasedPages.empty() && integrityProof.holds() && integrityProof.childListsRepeatNothing()) {
        const NodeID& parentId = *releasedByParent.front().first;
        const NodeID& id = **releasedByParent.front().second.begin();
        if (const std::optional<std::ptrdiff_t> place = placeFromTheEnd(find(parentId)->children, id)) {
            if (eraseChildEntry(nodesById, parentId, *place)) {
                removedInPlace.emplace(parentId, id);
            }
            releasedByParent.clear();
        }
    }
    for (const auto& [parentId, releasedIds] : releasedByParent) {
        const PointedIDSet& released = releasedIds; // lambdas cannot capture a binding
        nodesById.update(*parentId, [&released](DesignNode& parentNode) {
            std::erase_if(parentNode.children,
                          [&released](const NodeID& child) { return released.contains(&child); });
        });
    }
    std::erase_if(pages, [&releasedPages](const NodeID& pageId) { return releasedPages.contains(&pageId); });
    nodesById.eraseAll(collected);
    removeCommentsAnchored(comments, collectedSet);
    // A failed check keeps the removal: callers that must not keep it work on a copy.
    try {
        if (removedInPlace) {
            const RemovedChild entry{removedInPlace->first, removedInPlace->second};
            validateTreeIntegrity(ListEditsInPlace{nullptr, &entry});
        } else {
            validateTreeIntegrity();
        }
    } catch (...) {
        if (removedInPlace) {
            integrityProof.clear(); // the table's log does not show the in-place write
        }
        throw;
    }
    return removed;
}

void DesignDocument::addComment(DesignComment comment) {
    const CanonicalText key = comment.id.text();
    if (comments.contains(key)) {
        throw DesignDocumentError::duplicateCommentID(comment.id);
    }
    comments.insertOrAssign(key, std::move(comment));
    try {
        validateTreeIntegrity();
    } catch (const DesignDocumentError&) {
        comments.erase(key);
        throw;
    }
}

void DesignDocument::resolveComment(const CommentID& id, std::optional<std::string> resolvedAt) {
    DesignComment* comment = comments.mutableComment(id.text());
    if (comment == nullptr) {
        throw DesignDocumentError::commentNotFound(id);
    }
    comment->status = CommentStatus::resolved;
    comment->resolvedAt = std::move(resolvedAt);
    // A failed check keeps the resolution: callers that must not keep it work on a copy.
    validateTreeIntegrity();
}

void DesignDocument::removeComment(const CommentID& id) {
    if (!comments.erase(id.text())) {
        throw DesignDocumentError::commentNotFound(id);
    }
}

} // namespace zentik
