/*
 * Builds a comment's anchor label by visiting the variant that holds the anchor. Each kind of
 * anchor has its own overload, and all but the two that name only a node build on one of two
 * shared helpers, so a point or region reads the same whether it stands free, lies near a node or
 * has lost its node.
 */
#include "DesignUI/Canvas/CommentAnchorLabel.hpp"

#include "DesignUI/Canvas/AnchorLabelNumber.hpp"

namespace zentik {

namespace {

std::string pointText(Point point) {
    return "Point " + anchorLabelNumber(point.x) + ", " + anchorLabelNumber(point.y);
}

// A rect at 10, 20 that is 30 wide and 40 high gives "Region 10, 20, 30x40".
std::string regionText(const Rect& rect) {
    return "Region " + anchorLabelNumber(rect.x) + ", " + anchorLabelNumber(rect.y) + ", " +
           anchorLabelNumber(rect.width) + "x" + anchorLabelNumber(rect.height);
}

// std::visit needs a call for each alternative, so a new kind of anchor does not compile until an
// overload here accepts it.
struct AnchorLabelText {
    std::string operator()(const CommentAnchor::Node& anchor) const {
        return "Anchored to " + anchor.nodeId.text().raw();
    }
    std::string operator()(const CommentAnchor::CanvasPoint& anchor) const { return pointText(anchor.point); }
    std::string operator()(const CommentAnchor::PointOnNode& anchor) const {
        return pointText(anchor.point) + " near " + anchor.nodeId.text().raw();
    }
    std::string operator()(const CommentAnchor::CanvasRect& anchor) const { return regionText(anchor.rect); }
    std::string operator()(const CommentAnchor::RectOnNode& anchor) const {
        return regionText(anchor.rect) + " near " + anchor.nodeId.text().raw();
    }
    std::string operator()(const CommentAnchor::OrphanedNode& anchor) const {
        return "Missing node " + anchor.nodeId.text().raw();
    }
    std::string operator()(const CommentAnchor::OrphanedPoint& anchor) const {
        return pointText(anchor.point) + " near missing " + anchor.nodeId.text().raw();
    }
    std::string operator()(const CommentAnchor::OrphanedRect& anchor) const {
        return regionText(anchor.rect) + " near missing " + anchor.nodeId.text().raw();
    }
};

} // namespace

std::string anchorLabel(const CommentAnchor& anchor) {
    return std::visit(AnchorLabelText{}, anchor.value);
}

} // namespace zentik
