#pragma once

#include "Platform/Clock.hpp"

#include <chrono>

namespace zentik::test_support {

// 2024-05-06T07:08:09Z and one second later.
inline TimePoint firstInstant() {
    return TimePoint(std::chrono::seconds(1714979289));
}
inline TimePoint secondInstant() {
    return TimePoint(std::chrono::seconds(1714979290));
}

// Moves on one second at every reading, so that two readings show.
class SteppingClock final : public Clock {
  public:
    TimePoint now() const override { return firstInstant() + std::chrono::seconds(readings_++); }

  private:
    mutable int readings_ = 0;
};

} // namespace zentik::test_support
