#include "DesignUI/Canvas/CommentBubblePlacement.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The arrow keeps this far from the panel's rounded corners.
constexpr double arrowCornerClearance = commentBubbleCornerRadius + commentBubbleArrowHalfWidth;

// The band a bubble spanning `left` ... `right` may take: the viewport's margins, narrowed by every
// kept-clear frame across that span. The stage's overlays hang from its edges, so a frame in the upper half
// of the viewport (the zoom control) ends the room at its bottom, one in the lower half (the tool dock, the
// readout) at its top.
struct VerticalRoom {
    double top;
    double bottom;
};

VerticalRoom roomAcross(const CommentBubbleRequest& request, double left, double right) {
    VerticalRoom room{commentBubbleMargin, request.viewport.height - commentBubbleMargin};
    for (const Rect& frame : request.keptClear) {
        const bool across =
            frame.width > 0 && frame.height > 0 && frame.minX() < right && frame.maxX() > left;
        if (!across) {
            continue;
        }
        if (frame.minY() + frame.height / 2 < request.viewport.height / 2) {
            room.top = std::max(room.top, frame.maxY() + commentBubbleMargin);
        } else {
            room.bottom = std::min(room.bottom, frame.minY() - commentBubbleMargin);
        }
    }
    return room;
}

CommentBubblePlacement placedWithWidth(const CommentBubbleRequest& request, double width) {
    const Rect& pin = request.pin;
    const double pinCenterX = pin.x + pin.width / 2;
    // Held inside the viewport as doubles: a pin far off screen lies beyond any int.
    const double maxX = std::max(commentBubbleMargin, request.viewport.width - width - commentBubbleMargin);
    const double x = std::round(std::clamp(pinCenterX - width / 2, commentBubbleMargin, maxX));
    const VerticalRoom band = roomAcross(request, x, x + width);

    const double wholeHeight = request.panel.height + commentBubbleArrowHeight;
    const double above = std::min(pin.minY(), band.bottom);
    const double below = std::max(pin.maxY(), band.top);
    const double roomAbove = above - band.top;
    const double roomBelow = band.bottom - below;
    const bool pointsDown = roomAbove >= wholeHeight || (roomBelow < wholeHeight && roomAbove >= roomBelow);
    // Shorter than the panel only where the side's room ends; never so short that nothing of it shows.
    const double room = pointsDown ? roomAbove : roomBelow;
    const double height =
        std::floor(std::clamp(room, std::min(wholeHeight, commentBubbleLeastHeight), wholeHeight));
    const double top = pointsDown ? above - height : below;
    const double maxY = std::max(band.top, band.bottom - height);
    const double y = std::round(std::clamp(top, band.top, maxY));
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
