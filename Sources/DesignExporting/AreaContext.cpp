/*
 * Works out the points-to-pixels scale for an export bitmap and sets up a cairo context that draws
 * with it.
 */
#include "DesignExporting/AreaContext.hpp"

#include "DesignExporting/ZentikExportError.hpp"

#include <cmath>

namespace zentik {

PixelScale pixelScale(Size bounds, BitmapSize pixels) {
    const PixelScale scale{pixels.width / bounds.width, pixels.height / bounds.height};
    // Zero-width bounds divide to infinity (100 / 0) or NaN (0 / 0), which isfinite refuses; zero
    // pixels give 0, which the > 0 test refuses.
    if (!(std::isfinite(scale.x) && scale.x > 0 && std::isfinite(scale.y) && scale.y > 0)) {
        throw ZentikExportError::invalidSize();
    }
    return scale;
}

CairoContext areaContext(cairo_surface_t* surface, Size bounds, PixelScale scale) {
    CairoContext context(cairo_create(surface));
    cairo_scale(context.get(), scale.x, scale.y);
    // The scale is already set, so this is in points: 200 wide at scale 2 clips to 400 pixels.
    cairo_rectangle(context.get(), 0, 0, bounds.width, bounds.height);
    cairo_clip(context.get());
    // Cairo errors stick to the context, so one check covers the calls above, a failed
    // cairo_create included.
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw ZentikExportError::pngEncodingFailed();
    }
    return context;
}

} // namespace zentik
