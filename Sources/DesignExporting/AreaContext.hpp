#pragma once

#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cairo.h>

namespace zentik {

// Points of the area to pixels of the bitmap, per axis; the area is stretched when the two aspect ratios
// differ.
struct PixelScale {
    double x = 1;
    double y = 1;
};

// The scale that maps an area of `bounds` points onto a bitmap of `pixels`. An area so small that its pixels
// per point overflow cannot be drawn at all: a blank bitmap would pass for the export, so it fails with
// invalidSize.
PixelScale pixelScale(Size bounds, BitmapSize pixels);

// A context on `surface` in which everything drawn is scaled from the area's points to the bitmap's pixels
// and clipped to the area. A context the raster library cannot set up fails with pngEncodingFailed instead
// of leaving the bitmap blank.
CairoContext areaContext(cairo_surface_t* surface, Size bounds, PixelScale scale);

} // namespace zentik
