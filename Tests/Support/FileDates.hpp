#pragma once

#include "Platform/Clock.hpp"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace zentik::test_support {

// A fixed instant with a fraction of a second, well in the past.
inline TimePoint knownInstant() {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds(1'700'000'000) +
                                                                     std::chrono::nanoseconds(250'000'000)));
}

// Dates the file's access and modification to the nanosecond. Thrown, not asserted: both test frameworks
// report an escaping exception as the test's failure.
inline void setModificationTime(const std::filesystem::path& path, TimePoint time) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    const timespec stamp{static_cast<time_t>(sinceEpoch.count() / 1'000'000'000),
                         static_cast<long>(sinceEpoch.count() % 1'000'000'000)};
    const timespec times[2] = {stamp, stamp};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        throw std::runtime_error("cannot date " + path.native());
    }
}

} // namespace zentik::test_support
