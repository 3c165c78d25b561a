/*
 * Words a comment's anchor as one line of text. The variant inside the anchor is visited, its
 * alternative picks a branch at compile time, and places are worded by one shared helper.
 */
#include "DesignUI/Panels/CommentAnchorLabel.hpp"

#include "DesignUI/Canvas/AnchorLabelNumber.hpp"

#include <type_traits>

namespace zentik {

namespace {

// Formats both coordinates with the same number helper, so the caller's kind word is all that
// differs between a point and a rectangle at the same origin.
std::string placeWords(std::string_view kind, const Point& origin) {
    return std::string(kind) + " " + anchorLabelNumber(origin.x) + ", " + anchorLabelNumber(origin.y);
}

} // namespace

std::string commentAnchorLabel(const CommentAnchor& anchor) {
    return std::visit(
        [](const auto& place) -> std::string {
            using Place = std::decay_t<decltype(place)>;
            // Only the branch matching the held type is compiled for it, which lets each branch
            // name fields that the other alternatives lack.
            if constexpr (std::is_same_v<Place, CommentAnchor::Node>) {
                return "Node " + place.nodeId.rawValue();
            } else if constexpr (std::is_same_v<Place, CommentAnchor::CanvasPoint>) {
                return placeWords("Point", place.point);
            } else if constexpr (std::is_same_v<Place, CommentAnchor::PointOnNode>) {
                return placeWords("Point", place.point) + " near " + place.nodeId.rawValue();
            } else if constexpr (std::is_same_v<Place, CommentAnchor::CanvasRect>) {
                return placeWords("Rect", place.rect.origin());
            } else if constexpr (std::is_same_v<Place, CommentAnchor::RectOnNode>) {
                return placeWords("Rect", place.rect.origin()) + " near " + place.nodeId.rawValue();
            } else if constexpr (std::is_same_v<Place, CommentAnchor::OrphanedNode>) {
                return "Missing " + place.nodeId.rawValue();
            } else if constexpr (std::is_same_v<Place, CommentAnchor::OrphanedPoint>) {
                return placeWords("Point", place.point) + " near missing " + place.nodeId.rawValue();
            } else {
                // The final branch takes whatever is left, so this check stops the build when an
                // alternative is added to the variant without wording of its own.
                static_assert(std::is_same_v<Place, CommentAnchor::OrphanedRect>);
                return placeWords("Rect", place.rect.origin()) + " near missing " + place.nodeId.rawValue();
            }
        },
        anchor.value);
}

} // namespace zentik
