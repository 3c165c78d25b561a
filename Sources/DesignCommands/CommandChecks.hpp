#pragma once

#include "DesignCommands/CommandErrors.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>

#include <utility>

namespace zentik {

// Lookups and the write-then-check step that the document commands share.

// The node stored under `id`; fails with CommandError::nodeNotFound naming `id` when there is none.
const DesignNode& existingNode(const DesignDocument& document, const NodeID& id);

// The node stored under `id`, as the parent a command names; fails with CommandError::parentNotFound naming
// `id` when there is none.
const DesignNode& existingParent(const DesignDocument& document, const NodeID& id);

// The node stored under `id` when it exists and has type `type`; otherwise fails with
// CommandError::invalidNodeType naming `id`, a missing node included.
const DesignNode& existingNodeOfType(const DesignDocument& document, const NodeID& id, NodeType type);

// The comment stored under the id's text; fails with CommandError::commentNotFound naming `id` when absent.
const DesignComment& existingComment(const DesignDocument& document, const CommentID& id);

// Fails with CommandError::nonFiniteNumber naming `id` unless `isFinite`: the values a command would write
// into the node must all be numbers a project file can hold.
void requireFiniteNumbers(bool isFinite, const NodeID& id);

// Fails with CommandError::invalidText naming the node or comment `id` unless the text a command would store
// is UTF-8, the only text a project file holds. An absent text passes.
template <class ID> void requireUTF8Text(const std::string& text, const ID& id) {
    if (!isValidUTF8(text)) {
        throw CommandError::invalidText(id);
    }
}
template <class ID> void requireUTF8Text(const std::optional<std::string>& text, const ID& id) {
    if (text) {
        requireUTF8Text(*text, id);
    }
}

// Changes a private copy of the node under `id` (no other node and no other copy of the document is touched),
// then checks the whole edited document. The node must exist. A failed check leaves the edit in `document`.
template <class Edit> void editNodeThenCheck(DesignDocument& document, const NodeID& id, Edit&& edit) {
    document.nodesById.update(id, std::forward<Edit>(edit));
    document.validateTreeIntegrity();
}

// Changes the comment under the id's text in place, then checks the whole edited document. The comment must
// exist. A failed check leaves the edit in `document`.
template <class Edit> void editCommentThenCheck(DesignDocument& document, const CommentID& id, Edit&& edit) {
    std::forward<Edit>(edit)(*document.comments.mutableComment(id.text()));
    document.validateTreeIntegrity();
}

} // namespace zentik
