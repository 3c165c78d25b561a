#include "DesignExporting/RasterDrawing.hpp"

#include <cmath>

namespace zentik {

double unitInterval(double value) noexcept {
    return value > 0 ? (value < 1 ? value : 1.0) : 0.0;
}

Rect standardizedRect(const Rect& rect) noexcept {
    Rect result = rect;
    if (result.width < 0) {
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0) {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

bool isFiniteRect(const Rect& rect) noexcept {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height);
}

void setSourceColor(cairo_t* context, const ParsedColor& color, double alpha) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue,
                          unitInterval(color.alpha) * unitInterval(alpha));
}

} // namespace zentik
