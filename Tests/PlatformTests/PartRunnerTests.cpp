/*
 * Checks how a number of items is split into parts and how parts are run in order. partCountFor
 * chooses the number of parts from a runner's width and the smallest worthwhile part, and
 * partRange then gives the half-open range of items for one part.
 */
#include "Platform/PartRunner.hpp"

#include "Fixtures/RecordingPartRunner.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zentik {
namespace {

// With width 4 and at least 256 items per part, 1,000 items fill three whole parts and 511 only
// one. No items, or a width of zero, still gives one part, and a minimum of zero must not cause a
// division by zero.
TEST(PartRunner, PartCountsKeepEachPartWorthItsStartAndWithinTheWidth) {
    struct Row {
        std::size_t width;
        std::size_t items;
        std::size_t fewestPerPart;
        std::size_t parts;
    };
    const Row rows[] = {
        {1, 10'000, 256, 1}, {4, 10'000, 256, 4}, {4, 1'000, 256, 3}, {4, 511, 256, 1},
        {4, 100, 256, 1},    {4, 0, 256, 1},      {4, 10, 0, 4},      {0, 10'000, 256, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("width " + std::to_string(row.width) + ", " + std::to_string(row.items) + " items");
        EXPECT_EQ(partCountFor(test_support::RecordingPartRunner(
                                   test_support::RecordingPartRunner::Order::firstToLast, row.width),
                               row.items, row.fewestPerPart),
                  row.parts);
    }
}

// Ten items in four parts have sizes 3, 3, 2, 2: the remainder of two goes to the first parts.
TEST(PartRunner, PartsCoverEveryItemOnceInOrderAndDifferByOneAtMost) {
    EXPECT_EQ(partRange(10, 4, 0).first, 0u);
    EXPECT_EQ(partRange(10, 4, 0).end, 3u);
    EXPECT_EQ(partRange(10, 4, 1).end, 6u);
    EXPECT_EQ(partRange(10, 4, 2).end, 8u);
    EXPECT_EQ(partRange(10, 4, 3).end, 10u);
    for (const std::size_t items : {0u, 1u, 5u, 10'000u, 10'001u}) {
        for (const std::size_t count : {1u, 2u, 3u, 4u, 7u}) {
            SCOPED_TRACE(std::to_string(items) + " items in " + std::to_string(count) + " parts");
            // Carries the end of one part to the start of the next, so a gap or an overlap fails
            // at once.
            std::size_t next = 0;
            for (std::size_t part = 0; part < count; ++part) {
                const PartRange range = partRange(items, count, part);
                EXPECT_EQ(range.first, next);
                EXPECT_LE(range.end - range.first, items / count + 1);
                EXPECT_GE(range.end - range.first, items / count);
                next = range.end;
            }
            EXPECT_EQ(next, items);
        }
    }
}

TEST(PartRunner, InOrderRunsEveryPartOnceOneAfterAnother) {
    std::vector<std::size_t> ran;
    partsInOrder().run(3, [&](std::size_t part) { ran.push_back(part); });
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(partsInOrder().width(), 1u);
}

} // namespace
} // namespace zentik
