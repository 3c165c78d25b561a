#include "DesignUI/Canvas/CommentBubblePlacement.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The arrow keeps this far from the panel's rounded corners.
constexpr double arrowCornerClearance = commentBubbleCornerRadius + commentBubbleArrowHalfWidth;

// The lowest edge a bubble spanning `left` ... `right` may reach: the viewport's margin, or the margin above
// the highest kept-clear frame across that span.
double lowestEdge(const CommentBubbleRequest& request, double left, double right) {
    double bottom = request.viewport.height - commentBubbleMargin;
    for (const Rect& frame : request.keptClear) {
        const bool across =
            frame.width > 0 && frame.height > 0 && frame.minX() < right && frame.maxX() > left;
        if (across) {
            bottom = std::min(bottom, frame.minY() - commentBubbleMargin);
        }
    }
    return bottom;
}

CommentBubblePlacement placedWithWidth(const CommentBubbleRequest& request, double width) {
    const Rect& pin = request.pin;
    const double pinCenterX = pin.x + pin.width / 2;
    // Held inside the viewport as doubles: a pin far off screen lies beyond any int.
    const double maxX = std::max(commentBubbleMargin, request.viewport.width - width - commentBubbleMargin);
    const double x = std::round(std::clamp(pinCenterX - width / 2, commentBubbleMargin, maxX));
    const double bottom = lowestEdge(request, x, x + width);

    const double wholeHeight = request.panel.height + commentBubbleArrowHeight;
    const double above = std::min(pin.minY(), bottom);
    const double roomAbove = above - commentBubbleMargin;
    const double roomBelow = bottom - pin.maxY();
    const bool pointsDown = roomAbove >= wholeHeight || (roomBelow < wholeHeight && roomAbove >= roomBelow);
    // Shorter than the panel only where the side's room ends; never so short that nothing of it shows.
    const double room = pointsDown ? roomAbove : roomBelow;
    const double height =
        std::floor(std::clamp(room, std::min(wholeHeight, commentBubbleLeastHeight), wholeHeight));
    const double top = pointsDown ? above - height : pin.maxY();
    const double maxY = std::max(commentBubbleMargin, bottom - height);
    const double y = std::round(std::clamp(top, commentBubbleMargin, maxY));
    const double tipX = std::clamp(pinCenterX - x, arrowCornerClearance,
                                   std::max(arrowCornerClearance, width - arrowCornerClearance));
    return {{x, y, width, height}, pointsDown, height < wholeHeight, tipX};
}

} // namespace

CommentBubblePlacement commentBubblePlacement(const CommentBubbleRequest& request) {
    const CommentBubblePlacement natural = placedWithWidth(request, request.panel.width);
    if (!natural.scrolls) {
        return natural;
    }
    // The scroll bar widens the bubble, which may then lie across another frame.
    CommentBubblePlacement scrolling = placedWithWidth(request, request.panel.width + request.scrollBarWidth);
    scrolling.scrolls = true;
    return scrolling;
}

} // namespace zentik
