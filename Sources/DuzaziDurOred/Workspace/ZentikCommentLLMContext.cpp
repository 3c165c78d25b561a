#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"

#include "DesignDocument/CommentAnchorText.hpp"
#include "Platform/EnumText.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Where exactly the reviewer clicked or dragged; none for anchors on a whole node.
std::optional<std::string> exactLocationDescription(const CommentAnchor& anchor) {
    if (const std::optional<Point> point = anchor.exactPoint()) {
        return anchorPlaceText(*point);
    }
    if (const std::optional<Rect> rect = anchor.exactRect()) {
        return anchorPlaceText(*rect);
    }
    return std::nullopt;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0) {
            text += '\n';
        }
        text += lines[index];
    }
    return text;
}

} // namespace

std::string ZentikCommentLLMContext::promptText() const {
    std::vector<std::string> lines = {
        "Zentik comment context",           "Document: " + documentPath,
        "Comment: " + commentId.rawValue(), "Status: " + std::string(toText(status)),
        "Anchor: " + anchorText(anchor),    "Body: " + body,
    };
    if (pageId) {
        lines.insert(lines.begin() + 2, "Page: " + pageId->rawValue());
    }
    // Always the sixth line, also when the page line has moved the others down: with a page it stands
    // before the anchor, without one after it.
    if (const std::optional<std::string> location = exactLocationDescription(anchor)) {
        lines.insert(lines.begin() + 5, "User clicked: " + *location);
    }
    if (targetNodeName) {
        lines.push_back("Near node: " + *targetNodeName);
    }
    if (!replies.empty()) {
        lines.emplace_back("Replies:");
        for (const CommentReply& reply : replies) {
            lines.push_back("- " + (reply.author ? *reply.author + ": " : std::string()) + reply.body);
        }
    }
    return joinedLines(lines);
}

} // namespace zentik
