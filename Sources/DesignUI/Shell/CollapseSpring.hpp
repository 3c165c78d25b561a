#pragma once

#include <QEasingCurve>

namespace zentik {

// The damped spring that panels collapse and expand with: response 0.34 s, damping fraction 0.86. It
// overshoots its end by well under a percent and settles within collapseSpringDurationMs.
inline constexpr int collapseSpringDurationMs = 440;

// The spring's position at `fraction` (0 ... 1) of collapseSpringDurationMs: 0 at the start, exactly 1 at
// the end.
double collapseSpringProgress(double fraction) noexcept;

QEasingCurve collapseSpringCurve();

} // namespace zentik
