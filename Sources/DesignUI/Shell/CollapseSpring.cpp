/*
 * Gives Qt animations the motion of a damped spring released at rest, as progress from 0 to 1.
 * With damping below 1 the formula overshoots by about 0.5 percent, roughly 0.33 seconds in.
 */
#include "DesignUI/Shell/CollapseSpring.hpp"

#include <cmath>
#include <numbers>

namespace zentik {

namespace {

constexpr double springResponseSeconds = 0.34;
constexpr double springDampingFraction = 0.86;

qreal springEasing(qreal fraction) {
    return collapseSpringProgress(fraction);
}

} // namespace

double collapseSpringProgress(double fraction) noexcept {
    // Negated so that NaN gives 0 as well.
    if (!(fraction > 0)) {
        return 0;
    }
    // Ends on exactly 1, which the decaying formula only approaches.
    if (fraction >= 1) {
        return 1;
    }
    // About 18.5 radians per second, which makes the decay 15.9 and the damped frequency 9.4.
    const double angularFrequency = 2 * std::numbers::pi / springResponseSeconds;
    const double decay = springDampingFraction * angularFrequency;
    const double dampedFrequency =
        angularFrequency * std::sqrt(1 - springDampingFraction * springDampingFraction);
    const double seconds = fraction * collapseSpringDurationMs / 1000.0;
    return 1 - std::exp(-decay * seconds) * (std::cos(dampedFrequency * seconds) +
                                             decay / dampedFrequency * std::sin(dampedFrequency * seconds));
}

QEasingCurve collapseSpringCurve() {
    QEasingCurve curve;
    curve.setCustomType(&springEasing);
    return curve;
}

} // namespace zentik
