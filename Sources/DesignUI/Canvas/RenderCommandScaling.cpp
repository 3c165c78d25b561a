/*
 * Multiplies the lengths of a render command or style by a drawing scale, working on copies so
 * that the caller's command stays as it was. The public functions share one test for scales that
 * change nothing, then hand each record type to its own overload, and these share the frame and
 * style helpers.
 */
#include "DesignUI/Canvas/RenderCommandScaling.hpp"

#include <cmath>

namespace zentik {

namespace {

// NaN needs its own test because comparing with it is false, which would send it on to the
// multiplication. A scale of 1.00005 counts as 1, while 1.001 multiplies.
bool leavesUnchanged(double scale) noexcept {
    return std::isnan(scale) || std::fabs(scale - 1) <= 0.0001;
}

RenderStyle scaledStyle(RenderStyle style, double scale) {
    style.strokeWidth *= scale;
    style.cornerRadius *= scale;
    for (StyleEffect& effect : style.effects) {
        effect.x *= scale;
        effect.y *= scale;
        effect.blur *= scale;
    }
    return style;
}

RenderCommand scaledCommand(RenderRect rect, double scale) {
    rect.frame = scaledFrame(rect.frame, scale);
    rect.style = scaledStyle(std::move(rect.style), scale);
    return rect;
}

RenderCommand scaledCommand(RenderEllipse ellipse, double scale) {
    ellipse.frame = scaledFrame(ellipse.frame, scale);
    ellipse.style = scaledStyle(std::move(ellipse.style), scale);
    return ellipse;
}

RenderCommand scaledCommand(RenderText text, double scale) {
    text.frame = scaledFrame(text.frame, scale);
    text.fontSize *= scale;
    return text;
}

RenderCommand scaledCommand(RenderImage image, double scale) {
    image.frame = scaledFrame(image.frame, scale);
    // The offsets are lengths and grow with the frame. The zoom is a ratio about the box's centre,
    // so multiplying it as well would enlarge the picture twice.
    image.transform.offsetX *= scale;
    image.transform.offsetY *= scale;
    return image;
}

} // namespace

RenderCommand scaled(const RenderCommand& command, double scale) {
    if (leavesUnchanged(scale)) {
        return command;
    }
    // Each type the variant can hold needs a `scaledCommand` overload for this call.
    return std::visit([scale](const auto& record) { return scaledCommand(record, scale); }, command);
}

RenderStyle scaled(const RenderStyle& style, double scale) {
    return leavesUnchanged(scale) ? style : scaledStyle(style, scale);
}

double appliedScale(double scale) noexcept {
    return leavesUnchanged(scale) ? 1 : scale;
}

Rect scaledFrame(const Rect& frame, double scale) noexcept {
    return {frame.x * scale, frame.y * scale, frame.width * scale, frame.height * scale};
}

} // namespace zentik
