#pragma once

#include <optional>

namespace zentik {

// The zoom limits of every canvas.
inline constexpr double minimumCanvasScale = 0.02;
inline constexpr double maximumCanvasScale = 32.0;
// Changes of scale this small are ignored: no report, no re-centring.
inline constexpr double negligibleScaleChange = 0.0001;

// The scale the canvas draws at for a requested zoom: within the limits, and exactly 1 when closer to 1 than
// 0.01. A zoom that is not a number draws at 1.
double canvasScale(double requestedScale) noexcept;

// The scale one zoom step by `factor` leads to from `currentScale`: the factor kept within 0.1 to 10, the
// result within the limits and exactly 1 when closer to 1 than 0.01; none when that changes the scale by
// 0.0001 or less, or the factor is not a finite number.
std::optional<double> zoomedScale(double currentScale, double factor, double minimumScale,
                                  double maximumScale) noexcept;

} // namespace zentik
