#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>

namespace zentik {

// The unresolved review comments of a document as plain text for a coding agent: one line per comment with
// its id, status, where it is pinned (naming the node it is pinned to) and its body, then one line per reply.
struct CommentContextProvider {
    // "Open comments: none." when every comment is resolved; otherwise "Open comments:" and the comments in
    // ascending id order, lines joined by "\n" without a final line feed. Texts are inserted as stored.
    std::string openCommentContext(const DesignDocument& document) const;
};

} // namespace zentik
