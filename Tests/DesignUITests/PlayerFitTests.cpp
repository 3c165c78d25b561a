/*
 * Checks how a page is scaled and placed in a player window. Both fit scales subtract fixed
 * margins from the window and take the smaller of the width and height ratios; the presentation
 * scale has no upper bound, while the prototype scale stops at 1.35. presentationSlide builds on
 * the presentation fit and then moves or shrinks the slide to keep it between the chrome's top and
 * bottom limits. Hotspot frames are scaled separately and kept to a minimum size.
 */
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
    // The whole window size, margins included; the functions take the margins off themselves.
    Size page;
    Size area;
    double expected;
};

TEST(PlayerFitTests, PresentationFillsTheAreaLessItsMarginsWithoutUpperBound) {
    // The presentation margins total 96 across and 120 down. A 1440 x 900 window leaves 780 in
    // height, and 780 / 1350 is smaller than 1344 / 1080, so height decides. In the 1096 x 1120
    // window width decides: 1000 / 200 = 5 against 1000 / 100 = 10.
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

// The chrome's band rows: a slide that fits the band keeps the fit scale and its centred place; one that
// would reach under the chrome moves into the band, and is made smaller only when the band is lower than the
// slide.
TEST(PlayerFitTests, ThePresentedSlideStaysInTheBandTheChromeLeavesFree) {
    struct Row {
        std::string name;
        Size page;
        Size area;
        double clearTop;
        double clearBottom;
        FittedSlide expected;
    };
    // The fitted slide is 624 x 780, centred at y = 60 with its bottom at 840. A band ending at
    // 830 moves it up to 50 at the same scale. A band from 54 to 824 is only 770 high, so the
    // scale drops to 770 / 1350 and the narrower slide is centred again at x = 412.
    const std::vector<Row> rows = {
        {"band around the centred slide",
         {1080, 1350},
         {1440, 900},
         50,
         850,
         {780.0 / 1350, {408, 60, 624, 780}}},
        {"bar reaching over the slide's bottom",
         {1080, 1350},
         {1440, 900},
         30,
         830,
         {780.0 / 1350, {408, 50, 624, 780}}},
        {"band lower than the slide",
         {1080, 1350},
         {1440, 900},
         54,
         824,
         {770.0 / 1350, {412, 54, 616, 770}}},
        {"small page far from the chrome", {200, 100}, {1096, 1120}, 54, 1040, {5, {48, 310, 1000, 500}}},
        {"band of nothing counts as 1, the top wins",
         {100, 100},
         {1440, 900},
         500,
         400,
         {0.01, {719.5, 500, 1, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FittedSlide fitted = presentationSlide(row.page, row.area, row.clearTop, row.clearBottom);
        // Within rounding: the centre is worked out from the scaled size.
        constexpr double tolerance = 1e-9;
        EXPECT_NEAR(fitted.scale, row.expected.scale, tolerance);
        EXPECT_NEAR(fitted.frame.x, row.expected.frame.x, tolerance);
        EXPECT_NEAR(fitted.frame.y, row.expected.frame.y, tolerance);
        EXPECT_NEAR(fitted.frame.width, row.expected.frame.width, tolerance);
        EXPECT_NEAR(fitted.frame.height, row.expected.frame.height, tolerance);
    }
}

TEST(PlayerFitTests, PrototypeFillsTheAreaLessItsMarginsUpToOnePointThirtyFive) {
    // The height margin here is 132, so 800 leaves 668. The cap also covers a page counted as 1 x
    // 1, whose ratio would otherwise be in the hundreds.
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
    // Each value breaks plain division in its own way: 0 and 1e-320 as a page size would overflow
    // the ratio, infinity over infinity gives NaN, and negatives would flip the sign.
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
    // Growth is about the centre, not the corner: a 4 x 4 frame at (10, 20) has its centre at (12,
    // 22), so the 8 x 8 button starts at (8, 18).
    EXPECT_EQ(hotspotButtonFrame({10, 20, 4, 4}, 1), (Rect{8, 18, 8, 8}));
    EXPECT_EQ(hotspotButtonFrame({10, 20, 100, 50}, 0.5), (Rect{5, 10, 50, 25}));
    // Each axis has its own minimum: the width scales to 50, while the height of 1 grows to 8
    // about y = 0.5, giving a top of -3.5.
    EXPECT_EQ(hotspotButtonFrame({0, 0, 100, 2}, 0.5), (Rect{0, -3.5, 50, 8}));
    const Rect notANumber = hotspotButtonFrame({0, 0, nan, nan}, 1);
    EXPECT_EQ(notANumber.width, 8);
    EXPECT_EQ(notANumber.height, 8);
}

} // namespace
} // namespace zentik
