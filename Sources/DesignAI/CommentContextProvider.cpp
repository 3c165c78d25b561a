/*
 * Builds the text in one pass over the open comments: a header, a line for each comment and an
 * indented line for each reply. The document supplies both the comments and, through a callback
 * given to anchorText, the names of the nodes they are pinned to.
 */
#include "DesignAI/CommentContextProvider.hpp"

#include "DesignDocument/CommentAnchorText.hpp"
#include "Platform/EnumText.hpp"

#include <vector>

namespace zentik {

namespace {

// "node <id> "<name>"" for a node of the document, "missing node <id>" otherwise.
std::string nodeText(const NodeID& id, const DesignDocument& document) {
    if (const DesignNode* node = document.find(id)) {
        return "node " + id.rawValue() + " \"" + node->name + "\"";
    }
    // A comment can outlast its node, so the id is still reported instead of failing.
    return "missing node " + id.rawValue();
}

std::string replyLine(const CommentReply& reply) {
    std::string line = "  reply " + reply.id.raw() + ": ";
    // Without an author the id is followed directly by the body, as in "reply r1: Done".
    if (reply.author) {
        line += *reply.author + ": ";
    }
    return line + reply.body;
}

} // namespace

std::string CommentContextProvider::openCommentContext(const DesignDocument& document) const {
    const std::vector<DesignComment> comments = document.comments.open();
    if (comments.empty()) {
        return "Open comments: none.";
    }
    std::string text = "Open comments:";
    for (const DesignComment& comment : comments) {
        text.append("\n- ").append(comment.id.rawValue());
        text.append(" status=").append(toText(comment.status));
        text.append(" [").append(
            anchorText(comment.anchor, [&document](const NodeID& id) { return nodeText(id, document); }));
        text.append("]: ").append(comment.body);
        for (const CommentReply& reply : comment.replies) {
            text.append("\n").append(replyLine(reply));
        }
    }
    return text;
}

} // namespace zentik
