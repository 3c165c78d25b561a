#include "DesignAI/CommentContextProvider.hpp"

#include "DesignAI/CommentAnchorText.hpp"
#include "Platform/EnumText.hpp"

#include <variant>
#include <vector>

namespace zentik {

namespace {

// "node <id> "<name>"" for a node of the document, "missing node <id>" otherwise.
std::string nodeText(const NodeID& id, const DesignDocument& document) {
    if (const DesignNode* node = document.find(id)) {
        return "node " + id.rawValue() + " \"" + node->name + "\"";
    }
    return "missing node " + id.rawValue();
}

struct AnchorDescription {
    const DesignDocument& document;

    std::string operator()(const CommentAnchor::Node& anchor) const {
        return nodeText(anchor.nodeId, document);
    }
    std::string operator()(const CommentAnchor::CanvasPoint& anchor) const {
        return anchorPointText(anchor.point);
    }
    std::string operator()(const CommentAnchor::PointOnNode& anchor) const {
        return anchorPointText(anchor.point) + " over " + nodeText(anchor.nodeId, document);
    }
    std::string operator()(const CommentAnchor::CanvasRect& anchor) const {
        return anchorRectText(anchor.rect);
    }
    std::string operator()(const CommentAnchor::RectOnNode& anchor) const {
        return anchorRectText(anchor.rect) + " over " + nodeText(anchor.nodeId, document);
    }
    std::string operator()(const CommentAnchor::OrphanedNode& anchor) const {
        return "orphaned node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::OrphanedPoint& anchor) const {
        return anchorPointText(anchor.point) + " over orphaned node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::OrphanedRect& anchor) const {
        return anchorRectText(anchor.rect) + " over orphaned node " + anchor.nodeId.rawValue();
    }
};

std::string replyLine(const CommentReply& reply) {
    std::string line = "  reply " + reply.id.raw() + ": ";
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
        text.append(" [").append(std::visit(AnchorDescription{document}, comment.anchor.value));
        text.append("]: ").append(comment.body);
        for (const CommentReply& reply : comment.replies) {
            text.append("\n").append(replyLine(reply));
        }
    }
    return text;
}

} // namespace zentik
