#include "DesignUI/Inspector/AnimationTimeText.hpp"

namespace zentik {

QString secondsText(double seconds, int fractionDigits) {
    return QString::asprintf("%.*fs", fractionDigits, seconds);
}

} // namespace zentik
