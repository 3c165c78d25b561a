/*
 * Checks the two steps from a requested export size to a bitmap: exportOutputSize works out the
 * output sides from an area and the options, or throws, and bitmapSize turns such a size into
 * whole pixels or gives nothing. The tests walk tables of rows in a loop. The steps are checked
 * apart, so a size that the first lets through, such as an infinite or a zero side, turns up again
 * as input of the second.
 */
#include "DesignExporting/ExportOutputSize.hpp"
#include "ExportTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zentik {
namespace {

using test_support::infinity;
using test_support::nan;

// A side left out is not the same as a side of 0: the first is derived, the second is rejected.
ZentikExportOptions sizing(double scale, std::optional<double> width = std::nullopt,
                           std::optional<double> height = std::nullopt) {
    ZentikExportOptions options;
    options.scale = scale;
    options.width = width;
    options.height = height;
    return options;
}

TEST(ExportOutputSize, FollowsScaleOrRequestedSides) {
    struct Row {
        Size area;
        ZentikExportOptions options;
        Size expected;
    };
    // With one side given, the other keeps the area's proportions and the scale plays no part: 844
    // * 1000 / 390 is 2164.1, so 2164. The width of 0.4 is tested before rounding, which is why it
    // does not throw.
    const Row rows[] = {
        {{390, 844}, sizing(2), {780, 1688}},
        {{390, 844}, sizing(3), {1170, 2532}},
        {{390, 844}, sizing(2, 1000), {1000, 2164}},           // 2164.10...
        {{390, 844}, sizing(2, std::nullopt, 100), {46, 100}}, // 46.2...
        {{390, 844}, sizing(2, 300, 300), {300, 300}},         // stretched
        {{390, 844}, sizing(2, 0.4), {0, 1}},                  // passes, then rounds to 0
        {{10, 0.00005}, sizing(1, std::nullopt, 1), {100000, 1}},
        {{10, 4}, sizing(1.25), {13, 5}}, // halves away from zero
        {{10, 10}, sizing(infinity), {infinity, infinity}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(exportOutputSize(row.area, row.options), row.expected)
            << row.area.width << " x " << row.area.height;
    }
}

TEST(ExportOutputSize, SidesNotFiniteOrNotGreaterThanZeroFail) {
    // The scale is valid throughout, so the error has to come from a side; a good side of 100 does
    // not make up for a bad one.
    const ZentikExportOptions rows[] = {
        sizing(2, -10),      sizing(2, std::nullopt, 0),        sizing(2, 100, nan),       sizing(2, 0, 100),
        sizing(2, infinity), sizing(2, std::nullopt, infinity), sizing(2, 100, -infinity),
    };
    for (const ZentikExportOptions& options : rows) {
        EXPECT_EQ(test_support::exportErrorOf([&options] {
                      exportOutputSize({390, 844}, options);
                  }),
                  ZentikExportError::invalidSize());
    }
}

TEST(ExportOutputSize, BitmapsHaveAtLeastOnePixelAndStayWithinLimits) {
    struct Row {
        Size output;
        std::optional<BitmapSize> expected;
    };
    // Sides and total are limited separately: 32768 x 1 needs few bytes but is too long, while
    // 16384 x 16385 has allowed sides but exceeds 2^30 bytes at 4 bytes a pixel.
    const Row rows[] = {
        {{200, 100}, BitmapSize{200, 100}},
        {{0, 0}, BitmapSize{1, 1}},
        {{0.4, 3}, BitmapSize{1, 3}},
        {{32767, 1}, BitmapSize{32767, 1}},
        {{16384, 16384}, BitmapSize{16384, 16384}}, // exactly 1 GiB
        {{32768, 1}, std::nullopt},
        {{100000, 1}, std::nullopt},
        {{16384, 16385}, std::nullopt},
        {{infinity, 10}, std::nullopt},
        {{10, nan}, std::nullopt},
        {{1e308, 1e308}, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(bitmapSize(row.output), row.expected) << row.output.width << " x " << row.output.height;
    }
}

} // namespace
} // namespace zentik
