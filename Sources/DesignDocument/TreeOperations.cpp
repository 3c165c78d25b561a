#include "DesignDocument/DesignDocument.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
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

void removeEveryOccurrence(std::vector<NodeID>& ids, const NodeID& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// The node and its descendants in preorder, each once: a repeated or cyclic children list neither repeats
// nor loops. Listed ids missing from the table contribute nothing.
std::vector<NodeID> collectSubtreeIds(const DesignDocument& document, const NodeID& rootId) {
    std::vector<NodeID> collected;
    std::unordered_set<NodeID> seen;
    std::vector<const NodeID*> pending{&rootId};
    while (!pending.empty()) {
        const NodeID& id = *pending.back();
        pending.pop_back();
        const DesignNode* node = document.find(id);
        if (node == nullptr || !seen.insert(id).second) {
            continue;
        }
        collected.push_back(id);
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            pending.push_back(&*child);
        }
    }
    return collected;
}

// Comments pinned to a removed node go with it, whether their anchor is live or already orphaned.
void removeCommentsAnchored(CommentStore& comments, const std::unordered_set<NodeID>& removedNodeIds) {
    std::vector<CanonicalText> doomed;
    for (const auto& [key, comment] : comments) {
        const std::optional<NodeID> anchorNode = comment.anchor.referencedNodeId();
        if (anchorNode && removedNodeIds.contains(*anchorNode)) {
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
    // The parent as it was is kept to undo with, not a copy of the table: a kept copy would make both writes
    // below copy their shards.
    const NodeTable::ValuePointer parentBefore = nodesById.findShared(parentId);
    const NodeID id = node.id;
    node.parentId = parentId;
    nodesById.update(parentId, [&](DesignNode& parentNode) {
        const std::size_t position = insertionPosition(index, parentNode.children.size());
        parentNode.children.insert(parentNode.children.begin() + static_cast<std::ptrdiff_t>(position), id);
    });
    nodesById.insertOrAssign(id, std::move(node));
    try {
        validateTreeIntegrity();
    } catch (const DesignDocumentError&) {
        // The id was absent (checked above), so taking it out and putting the parent back restores the table.
        nodesById.erase(id);
        nodesById.insertOrAssign(parentId, parentBefore);
        throw;
    }
}

std::vector<DesignNode> DesignDocument::removeNode(const NodeID& id) {
    const DesignNode* target = find(id);
    if (target == nullptr) {
        throw DesignDocumentError::nodeNotFound(id);
    }
    const std::vector<NodeID> collected = collectSubtreeIds(*this, id);
    std::vector<DesignNode> removed;
    removed.reserve(collected.size());
    for (const NodeID& collectedId : collected) {
        removed.push_back(*find(collectedId));
    }

    if (const std::optional<NodeID> parentId = target->parentId) {
        if (!contains(*parentId)) {
            throw DesignDocumentError::parentNotFound(*parentId);
        }
        nodesById.update(*parentId,
                         [&id](DesignNode& parentNode) { removeEveryOccurrence(parentNode.children, id); });
    } else {
        removeEveryOccurrence(pages, id);
    }
    nodesById.eraseAll(collected);
    removeCommentsAnchored(comments, std::unordered_set<NodeID>(collected.begin(), collected.end()));
    // A failed check keeps the removal: callers that must not keep it work on a copy.
    validateTreeIntegrity();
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
