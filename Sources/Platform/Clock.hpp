#pragma once

#include <chrono>
#include <string>

namespace zentik {

using TimePoint = std::chrono::system_clock::time_point;

// Where "now" comes from, so that tests can fix it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
  public:
    TimePoint now() const override;
};

// A clock that always reads the instant it was given.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(TimePoint instant) : instant_(instant) {}
    TimePoint now() const override { return instant_; }

  private:
    TimePoint instant_;
};

// A clock shared by callers that do not bring their own; it holds no state.
const Clock& systemClock();

// "YYYY-MM-DDTHH:MM:SSZ": UTC, fractions of a second dropped (rounded down, also before 1970).
std::string iso8601Text(TimePoint instant);
// The same with every ":" written "-", usable as a folder name: "YYYY-MM-DDTHH-MM-SSZ".
std::string folderTimestampText(TimePoint instant);

} // namespace zentik
