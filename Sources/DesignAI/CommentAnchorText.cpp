/*
 * Puts points and rectangles into one line of labelled numbers; a point at 10 and 20.5 becomes
 * "point x:10 y:20.5".
 */
#include "DesignAI/CommentAnchorText.hpp"

#include "Platform/NumberText.hpp"

namespace zentik {

std::string anchorPointText(const Point& point) {
    return "point x:" + wholeOrShortestText(point.x) + " y:" + wholeOrShortestText(point.y);
}

std::string anchorRectText(const Rect& rect) {
    return "rect x:" + wholeOrShortestText(rect.x) + " y:" + wholeOrShortestText(rect.y) +
           " w:" + wholeOrShortestText(rect.width) + " h:" + wholeOrShortestText(rect.height);
}

} // namespace zentik
