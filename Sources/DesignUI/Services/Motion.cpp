#include "DesignUI/Services/Motion.hpp"

namespace zentik {

namespace {

// One switch for the process: the editor runs on the main thread only.
bool& instantMotion() noexcept {
    static bool instant = false;
    return instant;
}

} // namespace

bool Motion::isInstant() noexcept {
    return instantMotion();
}

void Motion::setInstant(bool instant) noexcept {
    instantMotion() = instant;
}

void Motion::start(QAbstractAnimation& animation, QAbstractAnimation::DeletionPolicy policy) {
    animation.start(policy);
    if (!isInstant()) {
        return;
    }
    const int end = animation.totalDuration();
    if (end < 0) {
        // An endless animation has no end to jump to.
        animation.stop();
        return;
    }
    animation.setCurrentTime(end);
}

} // namespace zentik
