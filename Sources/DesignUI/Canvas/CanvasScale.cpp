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

} // namespace zentik
