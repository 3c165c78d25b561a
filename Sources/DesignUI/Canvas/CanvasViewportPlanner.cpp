/*
 * Works out where a canvas should look and at what zoom, from rectangles alone and without keeping
 * state. The plan first picks a focus rectangle, which then gives both the centre point and the
 * input for the fitting scale. The content size is measured separately and does not influence the
 * scale.
 */
#include "DesignUI/Canvas/CanvasViewportPlanner.hpp"

#include <algorithm>

namespace zentik {

namespace {

std::optional<Rect> unionOf(const std::vector<Rect>& rects) {
    if (rects.empty()) {
        return std::nullopt;
    }
    // Starts from the first rectangle, not from zero, so the origin does not slip into the union:
    // spans 10 to 20 and 30 to 50 give 10 to 50.
    double minX = rects.front().minX();
    double minY = rects.front().minY();
    double maxX = rects.front().maxX();
    double maxY = rects.front().maxY();
    for (const Rect& rect : rects) {
        minX = std::min(minX, rect.minX());
        minY = std::min(minY, rect.minY());
        maxX = std::max(maxX, rect.maxX());
        maxY = std::max(maxY, rect.maxY());
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Zero, negative and NaN lengths all fail these comparisons.
bool hasArea(const Rect& rect) {
    return rect.width > 0 && rect.height > 0;
}

} // namespace

CanvasViewportPlan CanvasViewportPlanner::plan(const std::vector<Rect>& commandFrames, const Rect& pageBounds,
                                               Size containerSize, const std::optional<Rect>& selectionBounds,
                                               double minimumScale, double maximumScale,
                                               double maximumInitialScale, double padding) {
    const Rect focus = focusBounds(commandFrames, pageBounds, selectionBounds);
    const Size content = contentSize(commandFrames, pageBounds);
    // The lower of the two upper limits applies: with a maximumScale of 0.5, an initial limit of 1
    // still gives at most 0.5.
    const double fit =
        scaleToFit(focus, containerSize, minimumScale, std::min(maximumInitialScale, maximumScale), padding);
    const Point center{focus.x + focus.width * 0.5, focus.y + focus.height * 0.5};
    return {focus, content, fit, center};
}

Rect CanvasViewportPlanner::focusBounds(const std::vector<Rect>& commandFrames, const Rect& pageBounds,
                                        const std::optional<Rect>& selection) {
    if (selection && hasArea(*selection)) {
        return *selection;
    }
    std::vector<Rect> drawn;
    // A frame without area would otherwise stretch the focus towards a spot where it covers
    // nothing.
    std::copy_if(commandFrames.begin(), commandFrames.end(), std::back_inserter(drawn), hasArea);
    return unionOf(drawn).value_or(pageBounds);
}

Size CanvasViewportPlanner::contentSize(const std::vector<Rect>& commandFrames, const Rect& fallback) {
    double width = fallback.maxX();
    double height = fallback.maxY();
    for (const Rect& frame : commandFrames) {
        width = std::max(width, frame.maxX());
        height = std::max(height, frame.maxY());
    }
    return {std::max(width, 1.0), std::max(height, 1.0)};
}

double CanvasViewportPlanner::scaleToFit(const Rect& bounds, Size container, double minimumScale,
                                         double maximumScale, double padding) {
    if (bounds.width <= 0 || bounds.height <= 0) {
        return maximumScale;
    }
    const double availableWidth = std::max(container.width - padding, 1.0);
    const double availableHeight = std::max(container.height - padding, 1.0);
    // The tighter side decides. A container of 1000 by 600 with padding 96 leaves 904 by 504;
    // bounds of 1808 by 252 give 0.5 and 2, so the scale is 0.5 before the limits.
    const double scaleX = bounds.width >= 1 ? availableWidth / bounds.width : availableWidth;
    const double scaleY = bounds.height >= 1 ? availableHeight / bounds.height : availableHeight;
    double scale = std::min(scaleX, scaleY);
    if (scale <= minimumScale) {
        scale = minimumScale;
    }
    if (scale > maximumScale) {
        scale = maximumScale;
    }
    return scale;
}

} // namespace zentik
