/*
 * Works out the scrollable surface around the canvas content and the positions on it.
 * canvasDocumentGeometry gives the surface's size and the place of the page origin; pagePoint
 * needs that origin and the same scale to turn a surface point back into a page point, and
 * clampedOrigin uses the size to keep a scroll position on the surface.
 */
#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// NaN and negative lengths become 0; lengths beyond the limit become the limit.
double scrollableLength(double length) noexcept {
    return length > 0 ? std::min(length, maximumDocumentViewLength) : 0.0;
}

double leadingMarginFor(double leastCoordinate) noexcept {
    // Content that starts at -900 needs 96 + 900 = 996; content that starts at -500 needs only
    // 596, so the margin stays 800.
    return std::max(canvasMargin, leadingContentClearance - leastCoordinate);
}

double clampedOriginAxis(double center, double visible, double document) noexcept {
    const double raw = center - visible / 2;
    // The negated test also sends NaN to 0.
    if (!(raw >= 0)) {
        return 0;
    }
    // With centre 1000, visible 600 and document 1200, raw is 700 and the limit 600, so the result
    // is 600.
    const double upper = std::max(0.0, document - visible);
    return std::round(std::min(upper, raw));
}

} // namespace

CanvasDocumentGeometry canvasDocumentGeometry(Size contentSize, const std::vector<Rect>& commandFrames,
                                              double scale) {
    double leastX = 0;
    double leastY = 0;
    for (const Rect& frame : commandFrames) {
        if (frame.isFinite()) {
            leastX = std::min(leastX, frame.minX());
            leastY = std::min(leastY, frame.minY());
        }
    }
    const Point margin{leadingMarginFor(leastX), leadingMarginFor(leastY)};
    const Size viewSize{scrollableLength((margin.x + contentSize.width + canvasMargin) * scale),
                        scrollableLength((margin.y + contentSize.height + canvasMargin) * scale)};
    return {margin, viewSize, {margin.x * scale, margin.y * scale}};
}

Point pagePoint(Point documentViewPoint, Point pageOrigin, double scale) noexcept {
    const double divisor = std::max(scale, 0.0001);
    return {(documentViewPoint.x - pageOrigin.x) / divisor, (documentViewPoint.y - pageOrigin.y) / divisor};
}

Point clampedOrigin(Point center, Size visibleSize, Size documentViewSize) noexcept {
    return {clampedOriginAxis(center.x, visibleSize.width, documentViewSize.width),
            clampedOriginAxis(center.y, visibleSize.height, documentViewSize.height)};
}

} // namespace zentik
