/*
 * Writes a review comment as plain text lines for a coding agent. promptText builds a fixed list
 * of lines, inserts the optional ones by position, appends target name and replies, and joins the
 * result. The helpers above it turn anchors into text: AnchorDescription covers each kind of
 * anchor, and exactLocationDescription gives just the coordinates where there are some.
 */
#include "DuzaziDurOred/ZentikCommentLLMContext.hpp"

#include "Platform/EnumText.hpp"
#include "Platform/NumberText.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {

namespace {

std::string number(double value) {
    return wholeOrShortestText(value);
}

// A point at 10, 20.5 reads "x:10 y:20.5".
std::string pointPlace(const Point& point) {
    return "x:" + number(point.x) + " y:" + number(point.y);
}

std::string rectPlace(const Rect& rect) {
    return "x:" + number(rect.x) + " y:" + number(rect.y) + " w:" + number(rect.width) +
           " h:" + number(rect.height);
}

// Visitor for the anchor's variant, with an overload for each kind. std::visit has to accept every
// alternative, so a new kind of anchor needs its own overload before promptText compiles.
struct AnchorDescription {
    std::string operator()(const CommentAnchor::Node& anchor) const {
        return "node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::CanvasPoint& anchor) const {
        return "point " + pointPlace(anchor.point);
    }
    std::string operator()(const CommentAnchor::PointOnNode& anchor) const {
        return "point " + pointPlace(anchor.point) + " over node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::CanvasRect& anchor) const {
        return "rect " + rectPlace(anchor.rect);
    }
    std::string operator()(const CommentAnchor::RectOnNode& anchor) const {
        return "rect " + rectPlace(anchor.rect) + " over node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::OrphanedNode& anchor) const {
        return "orphaned node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::OrphanedPoint& anchor) const {
        return "point " + pointPlace(anchor.point) + " over orphaned node " + anchor.nodeId.rawValue();
    }
    std::string operator()(const CommentAnchor::OrphanedRect& anchor) const {
        return "rect " + rectPlace(anchor.rect) + " over orphaned node " + anchor.nodeId.rawValue();
    }
};

// Where exactly the reviewer clicked or dragged; none for anchors on a whole node.
std::optional<std::string> exactLocationDescription(const CommentAnchor& anchor) {
    if (const std::optional<Point> point = anchor.exactPoint()) {
        return pointPlace(*point);
    }
    if (const std::optional<Rect> rect = anchor.exactRect()) {
        return rectPlace(*rect);
    }
    return std::nullopt;
}

// The line feed goes before each line but the first, so the text has no trailing one and an empty
// list gives an empty text.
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
    // The inserts below count positions in this list, so adding or reordering lines here means
    // adapting their offsets.
    std::vector<std::string> lines = {
        "Zentik comment context",
        "Document: " + documentPath,
        "Comment: " + commentId.rawValue(),
        "Status: " + std::string(toText(status)),
        "Anchor: " + std::visit(AnchorDescription{}, anchor.value),
        "Body: " + body,
    };
    if (pageId) {
        // Offset 2 is just after the header and document lines. This insert has to run before the
        // next one: in the other order the click line would end up after the anchor even with a
        // page.
        lines.insert(lines.begin() + 2, "Page: " + pageId->rawValue());
    }
    // Always the sixth line, also when the page line has moved the others down: with a page it stands
    // before the anchor, without one after it.
    if (const std::optional<std::string> location = exactLocationDescription(anchor)) {
        // The list has at least six lines here, so offset 5 is within it.
        lines.insert(lines.begin() + 5, "User clicked: " + *location);
    }
    if (targetNodeName) {
        lines.push_back("Near node: " + *targetNodeName);
    }
    if (!replies.empty()) {
        lines.emplace_back("Replies:");
        for (const CommentReply& reply : replies) {
            // A reply with author X and body "ok" reads "- X: ok"; without an author it reads "-
            // ok". A body with line feeds keeps them, so one reply can fill several lines.
            lines.push_back("- " + (reply.author ? *reply.author + ": " : std::string()) + reply.body);
        }
    }
    return joinedLines(lines);
}

} // namespace zentik
