/*
 * Stateless helpers that limit opacities, normalise rectangles and set a Cairo source colour,
 * whose alpha goes through the same limiting.
 */
#include "DesignExporting/RasterDrawing.hpp"

namespace zentik {

double unitInterval(double value) noexcept {
    return value > 0 ? (value < 1 ? value : 1.0) : 0.0;
}

Rect standardizedRect(const Rect& rect) noexcept {
    Rect result = rect;
    if (result.width < 0) {
        // Must precede the sign change: x 10 with width -4 becomes x 6 with width 4, covering the
        // same span.
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0) {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

void setSourceColor(cairo_t* context, const ParsedColor& color, double alpha) {
    // Each factor is limited before multiplying, so an alpha of 2 cannot offset one of 0.5.
    cairo_set_source_rgba(context, color.red, color.green, color.blue,
                          unitInterval(color.alpha) * unitInterval(alpha));
}

} // namespace zentik
