/*
 * Turns a comment's anchor into a pin centre and gives the pin's sizes and hit test. `pinPosition`
 * lets a visitor pick the page point by the anchor's kind, then scales it; diameter and ring width
 * shrink as the zoom rises, within limits.
 */
#include "DesignUI/Canvas/CommentPinGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Below this zoom the pins stop growing.
constexpr double smallestPinSizingScale = 0.65;

// A node's pin sits this share of its size inside its corner, but never closer than the minimum.
constexpr double nodePinInsetShare = 0.08;
// The minimum rules up to a side of 150 points (12 / 0.08): a 100 wide node has its pin 12 in, a
// 400 wide one 32.
constexpr double nodePinMinimumInset = 12;

struct PagePinPoint {
    const ResolvedLayout& layout;

    std::optional<Point> operator()(const CommentAnchor::Node& anchor) const {
        const ResolvedNodeLayout* entry = layout[anchor.nodeId];
        if (entry == nullptr) {
            return std::nullopt;
        }
        const Rect& frame = entry->globalFrame;
        return Point{frame.x + std::max(nodePinMinimumInset, nodePinInsetShare * frame.width),
                     frame.y + std::max(nodePinMinimumInset, nodePinInsetShare * frame.height)};
    }
    std::optional<Point> operator()(const CommentAnchor::OrphanedNode& /*anchor*/) const {
        return std::nullopt;
    }
    // Takes the anchor kinds not named above; which member it reads is settled at compile time.
    template <class Placed> std::optional<Point> operator()(const Placed& anchor) const {
        if constexpr (requires { anchor.point; }) {
            return anchor.point;
        } else {
            return Point{anchor.rect.x, anchor.rect.y};
        }
    }
};

} // namespace

std::optional<Point> pinPosition(const CommentAnchor& anchor, const ResolvedLayout& layout,
                                 double renderScale) {
    const std::optional<Point> page = std::visit(PagePinPoint{layout}, anchor.value);
    if (!page) {
        return std::nullopt;
    }
    const Point position{page->x * renderScale, page->y * renderScale};
    // A product that overflowed or came from a NaN yields no pin.
    if (!position.isFinite()) {
        return std::nullopt;
    }
    return position;
}

double commentPinDiameter(double scale) noexcept {
    // Scale 1 gives 22; 0.5 gives 22 / 0.65 = 33.8, held to 26; 2 gives 11, raised to 18.
    return std::min(26.0, std::max(18.0, 22 / std::max(scale, smallestPinSizingScale)));
}

double commentPinRingWidth(double scale) noexcept {
    // Scale 0.5 gives 2.5 / 0.65 = 3.85; scale 2 gives 1.25, raised to 2.
    return std::max(2.0, 2.5 / std::max(scale, smallestPinSizingScale));
}

bool commentPinContains(Point center, double diameter, Point point) noexcept {
    const double dx = point.x - center.x;
    const double dy = point.y - center.y;
    const double radius = diameter / 2;
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace zentik
