/*
 * Samples the collapse spring at both ends and at 99 steps between. The highest sample must pass 1
 * by less than 0.01, and by 0.99 the value must have settled to within 0.003.
 */
#include "DesignUI/Shell/CollapseSpring.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zentik {
namespace {

TEST(CollapseSpringTests, StartsAtZeroEndsExactlyAtOneAndBarelyOvershoots) {
    EXPECT_EQ(collapseSpringProgress(0), 0);
    EXPECT_EQ(collapseSpringProgress(1), 1);
    EXPECT_EQ(collapseSpringCurve().valueForProgress(1), 1);
    double highest = 0;
    for (int step = 1; step < 100; ++step) {
        highest = std::max(highest, collapseSpringProgress(step / 100.0));
    }
    EXPECT_GT(highest, 1.0);
    EXPECT_LT(highest, 1.01);
    EXPECT_NEAR(collapseSpringProgress(0.99), 1, 0.003);
}

} // namespace
} // namespace zentik
