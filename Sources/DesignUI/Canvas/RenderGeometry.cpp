/*
 * Computes the rectangles, radii and transforms that the drawing uses, from its arguments alone
 * and without any shared state. Lower limits are written as a comparison that NaN fails, so a bad
 * number lands on the limit instead of spreading. In a concatenation the right-hand transform acts
 * on a point first, which decides the order of the factors throughout.
 */
#include "DesignUI/Canvas/RenderGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentik {

namespace {

double roundedExtent(double extent) noexcept {
    const double rounded = std::round(extent);
    // `std::max(rounded, 1.0)` would let NaN through. An extent of 0.4 gives 1, and 2.5 gives 3.
    return rounded >= 1 ? rounded : 1; // NaN too
}

Point centre(const Rect& rect) noexcept {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The map that zooms by `zoom` and turns by `degrees` clockwise on screen (y grows downwards) about `pivot`.
Transform2D zoomAndTurn(Point pivot, double zoom, double degrees) noexcept {
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians) * zoom;
    const double sine = std::sin(radians) * zoom;
    const Transform2D aboutOrigin{cosine, sine, -sine, cosine, 0, 0};
    // Read from the last factor up: the pivot goes to the origin, the zoom and turn act there, and
    // the pivot goes back. With pivot (10, 10), zoom 1 and 90 degrees, the point (20, 10) lands on
    // (10, 20).
    return Transform2D::translation(pivot.x, pivot.y)
        .concatenating(aboutOrigin)
        .concatenating(Transform2D::translation(-pivot.x, -pivot.y));
}

} // namespace

Rect textBox(const Rect& frame) noexcept {
    return {std::round(frame.x), std::round(frame.y), roundedExtent(frame.width),
            roundedExtent(frame.height)};
}

double textWrapWidth(const Rect& frame) noexcept {
    return frame.width >= 1 ? frame.width : 1; // NaN too
}

Rect fittedImageRect(Size imageSize, const Rect& box, ImageContentMode mode) noexcept {
    // Keeps the divisions below from dividing by zero; a NaN size counts as no area too.
    const bool hasArea = imageSize.width > 0 && imageSize.height > 0;
    if (mode == ImageContentMode::stretch || !hasArea) {
        return box;
    }
    const double across = box.width / imageSize.width;
    const double down = box.height / imageSize.height;
    // A 200 by 100 image in a 100 by 100 box at the origin has the factors 0.5 and 1: `fit` gives
    // 100 by 50 at y 25, `fill` gives 200 by 100 at x -50.
    const double factor = mode == ImageContentMode::fit ? std::min(across, down) : std::max(across, down);
    const double width = imageSize.width * factor;
    const double height = imageSize.height * factor;
    const Point middle = centre(box);
    return {middle.x - width / 2, middle.y - height / 2, width, height};
}

Transform2D imageCropTransform(const Rect& box, const ImageTransform& transform) noexcept {
    const double zoom = transform.scale > 0.01 ? transform.scale : 0.01; // NaN too
    const Point middle = centre(box);
    return {zoom,
            0,
            0,
            zoom,
            middle.x - zoom * middle.x + transform.offsetX,
            middle.y - zoom * middle.y + transform.offsetY};
}

double radialGradientRadius(double radius, double drawingScale) noexcept {
    // The limit applies before the scale: a radius of 0.5 at scale 2 gives 2, not 1.
    return (radius > 1 ? radius : 1) * drawingScale; // NaN too
}

Transform2D animationPreviewTransform(const std::optional<EditorResolvedAnimationPreview>& preview,
                                      const Rect& frame, double drawingScale) noexcept {
    if (!preview) {
        return Transform2D::identity;
    }
    const Transform2D shift =
        Transform2D::translation(preview->transformX * drawingScale, preview->transformY * drawingScale);
    // The shift acts first and is zoomed with the node: a transformX of 10 under a preview scale
    // of 2 moves it by 20 at drawing scale 1.
    return zoomAndTurn(centre(frame), preview->scale, preview->rotation).concatenating(shift);
}

double animationPreviewOpacity(const std::optional<EditorResolvedAnimationPreview>& preview) noexcept {
    return preview ? preview->opacity.value_or(1) : 1;
}

} // namespace zentik
