/*
 * Places and sizes the crop knob and turns its drag into new image offsets. Sizes in view pixels
 * are divided by the render scale to reach page points, with a floor on the divisor.
 */
#include "DesignUI/Canvas/ImageCrop.hpp"

#include "DesignUI/Canvas/RenderCommandScaling.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The render scale the crop divides by; written so that NaN counts as the floor too.
double cropDivisor(double renderScale) noexcept {
    return renderScale > 0.0001 ? renderScale : 0.0001;
}

} // namespace

double imageCropKnobSide(double renderScale) noexcept {
    // At scale 1 this gives 28; at 0.5 the 56 is cut to 34, and at 2 the 14 is raised to 24.
    return std::max(24.0, std::min(34.0, 28 / cropDivisor(renderScale)));
}

Rect imageCropKnobRect(const ImageCropTarget& target, double renderScale) noexcept {
    const double scale = cropDivisor(appliedScale(renderScale));
    const double side = imageCropKnobSide(renderScale) / scale;
    const double centreX = (target.frame.x + target.frame.width / 2) / scale;
    const double centreY = (target.frame.y + target.frame.height / 2) / scale;
    return {centreX - side / 2, centreY - side / 2, side, side};
}

std::optional<ImageTransform> croppedImageTransform(const ImageTransform& base, Size translation,
                                                    double renderScale) noexcept {
    // A drag of 30 at scale 2 moves the offset by 15.
    const double divisor = cropDivisor(renderScale);
    const ImageTransform moved{base.offsetX + translation.width / divisor,
                               base.offsetY + translation.height / divisor, base.scale};
    if (!std::isfinite(moved.offsetX) || !std::isfinite(moved.offsetY)) {
        return std::nullopt;
    }
    return moved;
}

} // namespace zentik
