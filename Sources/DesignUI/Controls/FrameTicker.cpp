#include "DesignUI/Controls/FrameTicker.hpp"

#include "DesignUI/Controls/FrameTickCadence.hpp"

namespace zentik {

FrameTicker::FrameTicker(QObject* parent) : QObject(parent) {
    // Precise: a coarse timer may fire 5 % early or late, which would undo the cadence.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &FrameTicker::tick);
    timer_.start(frameTickInterval(tickIndex_));
}

void FrameTicker::tick() {
    ++tickIndex_;
    timer_.start(frameTickInterval(tickIndex_));
    Q_EMIT ticked();
}

} // namespace zentik
