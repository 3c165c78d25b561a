#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <vector>

namespace zentik {

// The arrow between a comment bubble's panel and its pin.
inline constexpr double commentBubbleArrowHeight = 8;
inline constexpr double commentBubbleArrowHalfWidth = 9;
inline constexpr double commentBubbleCornerRadius = 12;
// The room kept between the bubble and the viewport's edges, and between the bubble and what it keeps clear
// of.
inline constexpr double commentBubbleMargin = 4;
// However little room the pin leaves, a bubble this high shows enough of its panel to scroll.
inline constexpr double commentBubbleLeastHeight = 96;

// What a bubble is placed for, in the canvas viewport's points.
struct CommentBubbleRequest {
    // The panel's own size, without the arrow.
    Size panel;
    Rect pin;
    Size viewport;
    // Frames over the viewport the bubble never covers (the zoom control, the tool dock, the coordinate
    // readout): one that lies across the bubble's width ends the room at its bottom when it stands in the
    // viewport's upper half, at its top when it stands in the lower half.
    std::vector<Rect> keptClear;
    // Added to the panel's width when it scrolls.
    double scrollBarWidth = 0;
};

// Where the bubble stands: above its pin with the arrow on the pin's top edge, or below it when there is no
// room above; a panel too tall for either side takes the side with more room and scrolls there. Whole
// points, inside the viewport's margin and between the kept-clear frames across its width.
struct CommentBubblePlacement {
    Rect frame;
    bool pointsDown = true;
    bool scrolls = false;
    // Where the arrow's tip touches the pin, from the frame's left edge.
    double arrowTipX = 0;

    friend bool operator==(const CommentBubblePlacement&, const CommentBubblePlacement&) = default;
};

CommentBubblePlacement commentBubblePlacement(const CommentBubbleRequest& request);

} // namespace zentik
