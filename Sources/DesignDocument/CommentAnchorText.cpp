/*
 * Puts a comment anchor into a short phrase: a node, a shape, or a shape over a node. The texts
 * build on one another, from bare coordinates to coordinates with a leading word to the whole
 * phrase. Live nodes are named through the caller's function, orphaned ones by their raw id.
 */
#include "DesignDocument/CommentAnchorText.hpp"

#include "Platform/NumberText.hpp"

#include <variant>

namespace zentik {

namespace {

// Holds only a reference to the caller's function, so it must not outlive the call that made it.
struct AnchorWords {
    const std::function<std::string(const NodeID&)>& liveNodeText;

    // An empty function throws std::bad_function_call here. Anchors without a live node never call
    // it.
    std::string operator()(const CommentAnchor::Node& anchor) const { return liveNodeText(anchor.nodeId); }
    std::string operator()(const CommentAnchor::CanvasPoint& anchor) const {
        return anchorPointText(anchor.point);
    }
    std::string operator()(const CommentAnchor::PointOnNode& anchor) const {
        // The shape comes first, then the node: a point at 10, 20.5 on node a gives "point x:10
        // y:20.5 over node a" with the default naming.
        return anchorPointText(anchor.point) + " over " + liveNodeText(anchor.nodeId);
    }
    std::string operator()(const CommentAnchor::CanvasRect& anchor) const {
        return anchorRectText(anchor.rect);
    }
    std::string operator()(const CommentAnchor::RectOnNode& anchor) const {
        return anchorRectText(anchor.rect) + " over " + liveNodeText(anchor.nodeId);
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

} // namespace

std::string anchorPlaceText(const Point& point) {
    return "x:" + wholeOrShortestText(point.x) + " y:" + wholeOrShortestText(point.y);
}

std::string anchorPlaceText(const Rect& rect) {
    return "x:" + wholeOrShortestText(rect.x) + " y:" + wholeOrShortestText(rect.y) +
           " w:" + wholeOrShortestText(rect.width) + " h:" + wholeOrShortestText(rect.height);
}

std::string anchorPointText(const Point& point) {
    return "point " + anchorPlaceText(point);
}

std::string anchorRectText(const Rect& rect) {
    return "rect " + anchorPlaceText(rect);
}

std::string anchorNodeText(const NodeID& id) {
    return "node " + id.rawValue();
}

std::string anchorText(const CommentAnchor& anchor,
                       const std::function<std::string(const NodeID&)>& liveNodeText) {
    return std::visit(AnchorWords{liveNodeText}, anchor.value);
}

} // namespace zentik
