#include "DesignUI/Canvas/PlayerFit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct FitRow {
    std::string name;
    Size page;
    Size area;
    double expected;
};

TEST(PlayerFitTests, PresentationFillsTheAreaLessItsMarginsWithoutUpperBound) {
    const std::vector<FitRow> rows = {
        {"portrait page in a wide window", {1080, 1350}, {1440, 900}, 780.0 / 1350},
        {"small page enlarged", {200, 100}, {1096, 1120}, 5},
        {"free extents below 1 count as 1", {200, 100}, {80, 100}, 1.0 / 200},
        {"page of 0 x 0 counts as 1 x 1", {0, 0}, {1440, 900}, 780},
        {"page of NaN x NaN counts as 1 x 1", {nan, nan}, {1440, 900}, 780},
        {"window of NaN counts as 1 x 1", {1080, 1350}, {nan, nan}, 1.0 / 1350},
    };
    for (const FitRow& row : rows) {
        EXPECT_DOUBLE_EQ(presentationFitScale(row.page, row.area), row.expected) << row.name;
    }
    const double scale = presentationFitScale({1080, 1350}, {1440, 900});
    EXPECT_DOUBLE_EQ(1080 * scale, 624);
    EXPECT_DOUBLE_EQ(1350 * scale, 780);
}

TEST(PlayerFitTests, PrototypeFillsTheAreaLessItsMarginsUpToOnePointThirtyFive) {
    const std::vector<FitRow> rows = {
        {"portrait page", {1080, 1350}, {1280, 800}, 668.0 / 1350},
        {"small page capped", {200, 100}, {4000, 4000}, 1.35},
        {"narrow window: available width 1", {200, 100}, {100, 800}, 1.0 / 200},
        {"page of 0 x 0 counts as 1 x 1", {0, 0}, {1280, 800}, 1.35},
        {"page of NaN x NaN counts as 1 x 1", {nan, nan}, {1280, 800}, 1.35},
    };
    for (const FitRow& row : rows) {
        EXPECT_DOUBLE_EQ(prototypeFitScale(row.page, row.area), row.expected) << row.name;
    }
    const double scale = prototypeFitScale({1080, 1350}, {1280, 800});
    EXPECT_NEAR(1080 * scale + 20, 554.4, 0.05);
    EXPECT_DOUBLE_EQ(1350 * scale + 20, 688);
}

// Hostile sizes from a document or a window never make a scale that is not a finite positive number.
TEST(PlayerFitTests, HostileSizesKeepBothScalesFiniteAndPositive) {
    const double extents[] = {0, -5, nan, 1e300, -1e300, std::numeric_limits<double>::infinity(), 1e-320};
    for (const double page : extents) {
        for (const double area : extents) {
            for (const double scale : {presentationFitScale({page, page}, {area, area}),
                                       prototypeFitScale({page, page}, {area, area})}) {
                EXPECT_TRUE(std::isfinite(scale) && scale > 0) << page << " in " << area << ": " << scale;
            }
        }
    }
}

TEST(PlayerFitTests, HotspotButtonsAreTheScaledFrameAtLeastEightSquareAboutItsCentre) {
    EXPECT_EQ(hotspotButtonFrame({10, 20, 4, 4}, 1), (Rect{8, 18, 8, 8}));
    EXPECT_EQ(hotspotButtonFrame({10, 20, 100, 50}, 0.5), (Rect{5, 10, 50, 25}));
    EXPECT_EQ(hotspotButtonFrame({0, 0, 100, 2}, 0.5), (Rect{0, -3.5, 50, 8}));
    const Rect notANumber = hotspotButtonFrame({0, 0, nan, nan}, 1);
    EXPECT_EQ(notANumber.width, 8);
    EXPECT_EQ(notANumber.height, 8);
}

} // namespace
} // namespace zentik
