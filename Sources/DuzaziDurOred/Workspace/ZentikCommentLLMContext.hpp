#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Everything a coding agent needs to find and answer one review comment, as the editor copies it for the
// agent. It needs no document: every text is made from these fields.
struct ZentikCommentLLMContext {
    CommentID commentId;
    std::string documentPath; // as the caller gives it
    std::optional<NodeID> pageId;
    CommentAnchor anchor;
    std::string body;
    CommentStatus status = CommentStatus::open;
    std::optional<std::string> targetNodeName; // of the node the comment is pinned to, when it exists
    std::vector<CommentReply> replies;

    // Header, document, page, comment, status, anchor and body lines, with the exact place the reviewer
    // clicked for point and rect anchors, the target's name and the replies (without their ids); joined by
    // "\n" without a final line feed. Texts are inserted as stored.
    std::string promptText() const;

    friend bool operator==(const ZentikCommentLLMContext&, const ZentikCommentLLMContext&) = default;
};

} // namespace zentik
