#include "DesignUI/Inspector/AnimationTimeText.hpp"

#include <cmath>

namespace zentik {

QString secondsText(double seconds, int fractionDigits) {
    // A stored timing may run to 1e300 s: past 1e15 the fixed form would print every digit, so three
    // significant digits in exponent form say it ("1e+300s").
    constexpr double longestFixedSeconds = 1e15;
    if (std::abs(seconds) >= longestFixedSeconds) {
        return QString::asprintf("%.3gs", seconds);
    }
    return QString::asprintf("%.*fs", fractionDigits, seconds);
}

} // namespace zentik
