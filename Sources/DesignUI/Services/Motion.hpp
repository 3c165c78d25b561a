#pragma once

#include <QAbstractAnimation>

namespace zentik {

// Every animation of the editor starts here, so that tests (and the screenshot runs) can switch motion off:
// an animation then jumps to its end at once, with its final values and finished signal delivered before
// `start` returns, and nothing waits on a timer.
class Motion {
  public:
    // Starts the animation; when motion is off, runs it to its end at once. A deleting policy applies as
    // it would at the natural end.
    static void start(QAbstractAnimation& animation,
                      QAbstractAnimation::DeletionPolicy policy = QAbstractAnimation::KeepWhenStopped);

    static bool isInstant() noexcept;
    static void setInstant(bool instant) noexcept;
};

} // namespace zentik
