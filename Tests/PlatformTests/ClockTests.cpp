/*
 * Checks the two UTC text forms of an instant, one with colons for ISO 8601 and one with hyphens
 * in the time for folder names, and the clock that stands still. Fixed instants are built from a
 * calendar day and a time of day, so the results do not depend on when or in which time zone the
 * tests run.
 */
#include "Platform/Clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace std::chrono_literals;

TimePoint instant(std::chrono::sys_days day, std::chrono::nanoseconds timeOfDay) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(day.time_since_epoch() + timeOfDay));
}

TEST(ClockTest, TextsAreUTCWholeSeconds) {
    using std::chrono::day;
    using std::chrono::month;
    using std::chrono::year;
    struct Row {
        TimePoint instant;
        std::string iso;
        std::string folder;
    };
    // Fractions are dropped, not rounded: 750 ms after 07:08:09 still reads as second 09.
    const std::vector<Row> rows = {
        {instant(year(2024) / month(3) / day(5), 7h + 8min + 9s + 750ms), "2024-03-05T07:08:09Z",
         "2024-03-05T07-08-09Z"},
        {TimePoint(), "1970-01-01T00:00:00Z", "1970-01-01T00-00-00Z"},
        // Before 1970 the fraction is still dropped towards the past.
        {TimePoint() - 500ms, "1969-12-31T23:59:59Z", "1969-12-31T23-59-59Z"},
        {instant(year(2000) / month(2) / day(29), 23h + 59min + 59s + 999ms), "2000-02-29T23:59:59Z",
         "2000-02-29T23-59-59Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iso);
        EXPECT_EQ(iso8601Text(row.instant), row.iso);
        EXPECT_EQ(folderTimestampText(row.instant), row.folder);
    }
}

TEST(ClockTest, FixedClockAlwaysReadsItsInstant) {
    const TimePoint fixed =
        instant(std::chrono::year(2031) / std::chrono::month(12) / std::chrono::day(31), 1h);
    const FixedClock clock(fixed);
    // Read through the base type, the way code that accepts any Clock would use it.
    const Clock& asClock = clock;
    EXPECT_EQ(asClock.now(), fixed);
    EXPECT_EQ(iso8601Text(asClock.now()), "2031-12-31T01:00:00Z");
}

} // namespace
} // namespace zentik
