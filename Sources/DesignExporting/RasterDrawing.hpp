#pragma once

#include "DesignExporting/ColorParsing.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cairo.h>

namespace zentik {

// Small rules shared by the raster export's drawing of shapes, text and images.

// An opacity limited to 0...1; NaN counts as 0.
double unitInterval(double value) noexcept;

// The same rectangle with a non-negative width and height.
Rect standardizedRect(const Rect& rect) noexcept;

// Sets the source to the colour with its own alpha multiplied by `alpha`.
void setSourceColor(cairo_t* context, const ParsedColor& color, double alpha);

} // namespace zentik
