/*
 * Supplies the system time and turns instants into UTC text. Both text functions share one path:
 * the instant is split into calendar fields, which are printed with zero padding, and only the
 * character between hour, minute and second differs.
 */
#include "Platform/Clock.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace zentik {

TimePoint SystemClock::now() const {
    return std::chrono::system_clock::now();
}

const Clock& systemClock() {
    // Built on the first call, which the language makes thread-safe, so callers may keep the
    // reference.
    static const SystemClock clock;
    return clock;
}

namespace {

struct UTCFields {
    std::int64_t year;
    unsigned month;
    unsigned day;
    std::int64_t hour;
    std::int64_t minute;
    std::int64_t second;
};

// Calendar arithmetic in <chrono> covers every representable instant, unlike gmtime's int year.
UTCFields utcFields(TimePoint instant) {
    using namespace std::chrono;
    // Flooring, unlike a truncating cast, keeps secondOfDay within 0 to 86399: half a second
    // before 1970 becomes second -1 on day -1, so secondOfDay is 86399, or 23:59:59.
    const auto seconds = floor<std::chrono::seconds>(instant);
    const auto days = floor<std::chrono::days>(seconds);
    const year_month_day date(days);
    const std::int64_t secondOfDay = (seconds - days).count();
    return UTCFields{static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()),
                     secondOfDay / 3600,
                     secondOfDay / 60 % 60,
                     secondOfDay % 60};
}

std::string formatted(TimePoint instant, char timeSeparator) {
    const UTCFields fields = utcFields(instant);
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld%c%02lld%c%02lldZ",
                                     static_cast<long long>(fields.year), fields.month, fields.day,
                                     static_cast<long long>(fields.hour), timeSeparator,
                                     static_cast<long long>(fields.minute), timeSeparator,
                                     static_cast<long long>(fields.second));
    // snprintf returns a negative number on failure and the untruncated length otherwise; the
    // clamp turns either into a valid count, with empty text on failure.
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

} // namespace

std::string iso8601Text(TimePoint instant) {
    return formatted(instant, ':');
}

std::string folderTimestampText(TimePoint instant) {
    return formatted(instant, '-');
}

} // namespace zentik
