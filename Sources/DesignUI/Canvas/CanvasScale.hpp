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

// One press of the zoom buttons: the factor times the current zoom (the factor alone from a zoom that draws
// at 1), within the limits and exactly 1 when closer to 1 than 0.01.
double zoomBy(double viewportScale, double factor) noexcept;
inline constexpr double zoomInFactor = 1.2;
inline constexpr double zoomOutFactor = 1 / 1.2;

// The zoom in whole percent as the zoom menu shows it: 100 within 0.01 of 1, else rounded, halves away from
// 0.
long long zoomPercent(double viewportScale) noexcept;

} // namespace zentik
