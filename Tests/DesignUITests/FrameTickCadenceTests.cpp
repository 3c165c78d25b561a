/*
 * Pins the frame timer's intervals, which reach 60 ticks a second with whole milliseconds by
 * mixing two lengths.
 */
#include "DesignUI/Controls/FrameTickCadence.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace zentik {
namespace {

using std::chrono::milliseconds;

TEST(FrameTickCadenceTests, IntervalsRepeatSeventeenSeventeenSixteen) {
    const milliseconds expected[] = {milliseconds(17), milliseconds(17), milliseconds(16),
                                     milliseconds(17), milliseconds(17), milliseconds(16)};
    for (std::uint64_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(frameTickInterval(index), expected[index]) << "tick " << index;
    }
}

TEST(FrameTickCadenceTests, SixtyTicksTakeOneSecondAndEachPassesASixtieth) {
    milliseconds total{0};
    for (std::uint64_t index = 0; index < 60; ++index) {
        total += frameTickInterval(index);
    }
    // Twenty rounds of 17 + 17 + 16 = 50 ms make exactly 1000 ms, so no drift builds up, although
    // no single interval equals a sixtieth of a second.
    EXPECT_EQ(total, milliseconds(1000));
    EXPECT_EQ(frameTickSeconds, 1.0 / 60.0);
}

} // namespace
} // namespace zentik
