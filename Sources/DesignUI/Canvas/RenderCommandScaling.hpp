#pragma once

#include "DesignRendering/RenderCommand.hpp"

namespace zentik {

// Brings a command in page points into a space drawn at `scale` points per page point: frames, stroke
// widths, corner radii, shadow offsets and blurs, font sizes and image crop offsets are multiplied; paints,
// opacities and the image zoom are not. A scale within 0.0001 of 1, or NaN, returns the command unchanged.
RenderCommand scaled(const RenderCommand& command, double scale);
RenderStyle scaled(const RenderStyle& style, double scale);

// What `scaled` multiplies lengths by: 1 for a scale it leaves unchanged, else the scale.
double appliedScale(double scale) noexcept;

// The rectangle with its origin and size multiplied by `scale`.
Rect scaledFrame(const Rect& frame, double scale) noexcept;

} // namespace zentik
