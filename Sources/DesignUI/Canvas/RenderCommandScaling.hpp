#pragma once

#include "DesignRendering/RenderCommand.hpp"

namespace zentik {

// Brings a command in page points into a space drawn at `scale` points per page point: frames, stroke
// widths, corner radii, shadow offsets and blurs, font sizes and image crop offsets are multiplied; paints,
// opacities and the image zoom are not. A scale within 0.0001 of 1, or NaN, returns the command unchanged.
RenderCommand scaled(const RenderCommand& command, double scale);
RenderStyle scaled(const RenderStyle& style, double scale);

} // namespace zentik
