#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <cairo.h>

namespace zentik {

// Rectangles and ellipses of the raster export: a solid fill whose colour parses, then a solid stroke whose
// colour parses and whose width is greater than 0, each with its colour's alpha times the opacity.
// Gradients and effects are not drawn; a frame that is not finite draws nothing.

void drawRectangle(cairo_t* context, const RenderRect& rect);
void drawEllipse(cairo_t* context, const RenderEllipse& ellipse);

// The corner radius actually drawn: limited to 0...half the shorter side; NaN gives 0.
double drawnCornerRadius(double cornerRadius, const Rect& frame) noexcept;

} // namespace zentik
