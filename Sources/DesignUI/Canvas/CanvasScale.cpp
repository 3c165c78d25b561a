#include "DesignUI/Canvas/CanvasScale.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Within this distance of 1 a scale is exactly 1, so the page shows unresampled.
constexpr double snapToActualSizeDistance = 0.01;

double snappedToActualSize(double scale) noexcept {
    return std::abs(scale - 1) < snapToActualSizeDistance ? 1.0 : scale;
}

// The zoom held to the limits before a step; one that is not a number counts as 1, as it draws.
double limitedZoom(double viewportScale) noexcept {
    if (std::isnan(viewportScale)) {
        return 1.0;
    }
    return viewportScale <= minimumCanvasScale ? minimumCanvasScale
                                               : std::min(maximumCanvasScale, viewportScale);
}

} // namespace

double canvasScale(double requestedScale) noexcept {
    if (std::isnan(requestedScale)) {
        return 1.0;
    }
    return snappedToActualSize(std::clamp(requestedScale, minimumCanvasScale, maximumCanvasScale));
}

std::optional<double> zoomedScale(double currentScale, double factor, double minimumScale,
                                  double maximumScale) noexcept {
    if (!std::isfinite(factor)) {
        return std::nullopt;
    }
    const double step = factor <= 0.1 ? 0.1 : std::min(factor, 10.0);
    double proposed = step * currentScale;
    if (proposed <= minimumScale) {
        proposed = minimumScale;
    }
    proposed = snappedToActualSize(std::min(maximumScale, proposed));
    if (!(std::abs(proposed - currentScale) > negligibleScaleChange)) {
        return std::nullopt;
    }
    return proposed;
}

double zoomBy(double viewportScale, double factor) noexcept {
    const double current = limitedZoom(viewportScale);
    const double proposed = std::abs(current - 1) < snapToActualSizeDistance ? factor : factor * current;
    return snappedToActualSize(std::min(maximumCanvasScale, std::max(minimumCanvasScale, proposed)));
}

long long zoomPercent(double viewportScale) noexcept {
    const double scale = limitedZoom(viewportScale);
    if (std::abs(scale - 1) < snapToActualSizeDistance) {
        return 100;
    }
    // Within the limits, so the percent always fits.
    return static_cast<long long>(std::round(scale * 100));
}

} // namespace zentik
