/*
 * Document lookups that turn a missing entry into the matching CommandError, so callers get a
 * reference and need no null test. The reference leads to the entry the lookup found, not to a
 * copy, so use it before the document is edited.
 */
#include "DesignCommands/CommandChecks.hpp"

namespace zentik {

const DesignNode& existingNode(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    if (node == nullptr) {
        throw CommandError::nodeNotFound(id);
    }
    return *node;
}

const DesignNode& existingParent(const DesignDocument& document, const NodeID& id) {
    const DesignNode* parent = document.find(id);
    if (parent == nullptr) {
        throw CommandError::parentNotFound(id);
    }
    return *parent;
}

const DesignNode& existingNodeOfType(const DesignDocument& document, const NodeID& id, NodeType type) {
    const DesignNode* node = document.find(id);
    // The null test comes first, so the type is read only from a node that exists.
    if (node == nullptr || node->type != type) {
        throw CommandError::invalidNodeType(id);
    }
    return *node;
}

void requireFiniteNumbers(bool isFinite, const NodeID& id) {
    if (!isFinite) {
        throw CommandError::nonFiniteNumber(id);
    }
}

const DesignComment& existingComment(const DesignDocument& document, const CommentID& id) {
    const DesignComment* comment = document.comments[id];
    if (comment == nullptr) {
        throw CommandError::commentNotFound(id);
    }
    return *comment;
}

} // namespace zentik
