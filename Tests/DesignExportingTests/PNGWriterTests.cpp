/*
 * Renders lists of draw commands through the PNG export and checks the decoded pixels. A test
 * builds commands with style() and rect(), passes them to rendered(), which exports them with an
 * empty document and decodes the result, and then reads single pixels or compares the whole bitmap
 * with paintsExactly(). Frames and bounds are in points and the output size is in pixels, so their
 * ratio per axis is the drawing scale. The last tests cover input that has no usable pixels: such
 * commands are skipped, while impossible sizes make the export fail with a specific error.
 */
#include "DesignExporting/PNGShapeDrawing.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "ExportTesting.hpp"
#include "PNGTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::Bitmap;
using test_support::Pixel;

using test_support::nan;

// Nothing is caught here, so an export that fails leaves through this helper; tests that expect a
// failure wrap the call in exportErrorOf.
Bitmap rendered(const std::vector<RenderCommand>& commands, Size bounds, Size output,
                ZentikExportBackground background = ZentikExportBackground::document()) {
    ZentikExportOptions options;
    options.background = std::move(background);
    const DesignDocument document = DesignDocument::empty("0.1");
    return test_support::decodedPNG(
        ZentikExporter().png(commands, bounds, output, options, document, std::nullopt));
}

RenderStyle style(std::optional<Paint> fill, std::optional<Paint> stroke = std::nullopt,
                  double strokeWidth = 1, double opacity = 1, double cornerRadius = 0) {
    return RenderStyle{std::move(fill), std::move(stroke), strokeWidth, opacity, cornerRadius, {}};
}

RenderRect rect(Rect frame, RenderStyle style) {
    return RenderRect{NodeID("r"), frame, std::move(style)};
}

// True when every pixel inside `frame` (in pixels) equals `inside` and every other one is transparent.
::testing::AssertionResult paintsExactly(const Bitmap& bitmap, int x0, int y0, int x1, int y1, int red,
                                         int green, int blue) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const Pixel pixel = bitmap.at(x, y);
            // The far edges are exclusive: x0 = 10 and x1 = 30 mean columns 10 to 29. Equal edges
            // make the inside empty, so the whole bitmap must then be transparent.
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            const bool matches =
                in ? pixel.alpha == 255 && pixel.red == red && pixel.green == green && pixel.blue == blue
                   : pixel.alpha == 0;
            if (!matches) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << ", " << y << " is (" << pixel.alpha << ", " << pixel.red << ", "
                       << pixel.green << ", " << pixel.blue << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The colour name "white" does not read as a colour and leaves the bitmap transparent, while
// "#FFFFFF" fills it. At twice the size of the bounds, the background has to reach all 200 x 100
// pixels and not just the first 100 x 50.
TEST(PNGWriter, StartsTransparentUnderTheBackgroundColour) {
    const struct {
        ZentikExportBackground background;
        bool white;
    } rows[] = {
        {ZentikExportBackground::document(), false},
        {ZentikExportBackground::transparent(), false},
        {ZentikExportBackground::color("white"), false},
        {ZentikExportBackground::color("#FFFFFF"), true},
    };
    for (const auto& row : rows) {
        const Bitmap bitmap = rendered({}, {100, 50}, {200, 100}, row.background);
        ASSERT_EQ(bitmap.width(), 200);
        ASSERT_EQ(bitmap.height(), 100);
        EXPECT_TRUE(row.white ? paintsExactly(bitmap, 0, 0, 200, 100, 255, 255, 255)
                              : paintsExactly(bitmap, 0, 0, 0, 0, 0, 0, 0));
    }
}

TEST(PNGWriter, RectanglesFillTheirFrameExactly) {
    const Bitmap plain = rendered({rect({10, 10, 20, 10}, style(Paint("#0000FF")))}, {50, 30}, {50, 30});
    EXPECT_TRUE(paintsExactly(plain, 10, 10, 30, 20, 0, 0, 255));
    // A stroke of width 0 is not drawn.
    const Bitmap unstroked =
        rendered({rect({10, 10, 20, 10}, style(Paint("#0000FF"), Paint("#FF0000"), 0))}, {50, 30}, {50, 30});
    EXPECT_TRUE(paintsExactly(unstroked, 10, 10, 30, 20, 0, 0, 255));
    // Negative extents cover the same pixels.
    const Bitmap flipped = rendered({rect({30, 20, -20, -10}, style(Paint("#0000FF")))}, {50, 30}, {50, 30});
    // The frame starts at x = 30 and runs back 20 to x = 10, and from y = 20 back 10 to y = 10,
    // which are the edges of the plain rectangle above.
    EXPECT_TRUE(paintsExactly(flipped, 10, 10, 30, 20, 0, 0, 255));
}

TEST(PNGWriter, GradientsAreNotDrawnButTheRestOfTheShapeIs) {
    const Paint gradient = Paint::linearGradient({{"#FF0000", 0}, {"#0000FF", 1}}, {0, 0}, {1, 1});
    const Bitmap bitmap =
        rendered({rect({10, 10, 20, 20}, style(gradient, Paint("#00FF00"), 2))}, {40, 40}, {40, 40});
    EXPECT_EQ(bitmap.at(20, 20).alpha, 0);
    // The stroke of width 2 is centred on x = 10 and spans 9 to 11, so pixel 10 is fully covered
    // by it, while (20, 20) above lies where only the gradient fill would be.
    const Pixel edge = bitmap.at(10, 20);
    EXPECT_EQ(edge.alpha, 255);
    EXPECT_EQ(edge.green, 255);
    EXPECT_EQ(edge.red, 0);
}

TEST(PNGWriter, FillAndStrokeAreEachFadedByTheOpacity) {
    const Bitmap quarter =
        rendered({rect({0, 0, 20, 20}, style(Paint("#FF000080"), std::nullopt, 1, 0.5))}, {20, 20}, {20, 20});
    // The colour's own alpha and the opacity multiply: 128 / 255 * 0.5 is about 0.25, or 64 of
    // 255. Red is 64 as well, because the decoded channels are premultiplied by alpha.
    EXPECT_NEAR(quarter.at(10, 10).alpha, 64, 2);
    EXPECT_NEAR(quarter.at(10, 10).red, 64, 2);

    // Where the stroke's inner half covers the fill, both show: a layer faded as a whole would hide the fill.
    const Bitmap both = rendered({rect({0, 0, 20, 20}, style(Paint("#FF0000"), Paint("#0000FF"), 4, 0.5))},
                                 {20, 20}, {20, 20});
    // The stroke of width 4 reaches 2 pixels inside the edge, so pixel 1 has both paints at one
    // half. Alpha is 0.5 + 0.5 * 0.5 = 0.75 (191), the blue on top keeps 0.5 (128), and the red
    // below shows through at 0.25 (64).
    const Pixel overlap = both.at(1, 10);
    EXPECT_NEAR(overlap.alpha, 191, 2);
    EXPECT_NEAR(overlap.red, 64, 2);
    EXPECT_NEAR(overlap.blue, 128, 2);
    EXPECT_NEAR(both.at(10, 10).alpha, 128, 2);
}

TEST(PNGWriter, LengthsScaleWithTheBitmap) {
    // A stroke of width 1 centred on x = 10 covers pixels 19 and 20 at scale 2.
    const Bitmap bitmap =
        rendered({rect({10, 5, 10, 10}, style(std::nullopt, Paint("#000000"), 1))}, {30, 20}, {60, 40});
    // Row 20 is y = 10 in points, halfway down the frame, so only the left edge's stroke is met
    // here and not the top or bottom one.
    EXPECT_EQ(bitmap.at(18, 20).alpha, 0);
    EXPECT_EQ(bitmap.at(19, 20).alpha, 255);
    EXPECT_EQ(bitmap.at(20, 20).alpha, 255);
    EXPECT_EQ(bitmap.at(21, 20).alpha, 0);
}

// Each axis has its own scale: 50 / 100 = 0.5 across and 50 / 50 = 1 down. The frame from x = 50
// to 100 therefore lands on columns 25 to 49 at full height.
TEST(PNGWriter, DifferentAspectRatiosStretchTheArea) {
    const Bitmap bitmap = rendered({rect({50, 0, 50, 50}, style(Paint("#0000FF")))}, {100, 50}, {50, 50});
    EXPECT_TRUE(paintsExactly(bitmap, 25, 0, 50, 50, 0, 0, 255));
}

TEST(PNGWriter, EllipsesAreInscribedInTheirFrame) {
    const RenderEllipse ellipse{NodeID("e"), {0, 0, 40, 20}, style(Paint("#000000"))};
    // An ellipse without height encloses nothing; the export must still succeed with it in the
    // list.
    const RenderEllipse flat{NodeID("line"), {0, 10, 40, 0}, style(Paint("#000000"), Paint("#000000"))};
    const Bitmap bitmap = rendered({ellipse, flat}, {40, 20}, {40, 20});
    EXPECT_EQ(bitmap.at(20, 5).alpha, 255);
    EXPECT_EQ(bitmap.at(1, 1).alpha, 0);
    EXPECT_EQ(bitmap.at(38, 18).alpha, 0);
}

// The radius is held between 0 and half the shorter side, measured without its sign: 1e9 in a 20 x
// 10 frame gives 5, and 8 in a -12 x 30 frame gives 6. Negative and NaN radii become 0.
TEST(PNGWriter, CornerRadiiAreLimitedToTheFrame) {
    const struct {
        double radius;
        Rect frame;
        double drawn;
    } rows[] = {
        {4, {0, 0, 20, 10}, 4},   {-5, {0, 0, 20, 10}, 0}, {nan, {0, 0, 20, 10}, 0},
        {1e9, {0, 0, 20, 10}, 5}, {8, {0, 0, -12, 30}, 6},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(drawnCornerRadius(row.radius, row.frame), row.drawn) << row.radius;
    }
    const Bitmap square =
        rendered({rect({0, 0, 40, 40}, style(Paint("#000000"), std::nullopt, 1, 1, -5))}, {40, 40}, {40, 40});
    EXPECT_EQ(square.at(0, 0).alpha, 255);
    // The radius is cut to 20, which turns the square into a circle around (20, 20). Pixel (1, 1)
    // is about 26 away from the centre and stays empty; (20, 2) is about 18 away and is painted.
    const Bitmap round = rendered({rect({0, 0, 40, 40}, style(Paint("#000000"), std::nullopt, 1, 1, 1e9))},
                                  {40, 40}, {40, 40});
    EXPECT_EQ(round.at(1, 1).alpha, 0);
    EXPECT_EQ(round.at(20, 20).alpha, 255);
    EXPECT_EQ(round.at(20, 2).alpha, 255);
    // Far beyond any bitmap; still finishes.
    const Bitmap vast =
        rendered({rect({-1e300, -1e300, 2e300, 2e300}, style(Paint("#000000"), std::nullopt, 1, 1, 1e300))},
                 {40, 40}, {40, 40});
    EXPECT_EQ(vast.width(), 40);
}

// The drawable rectangle comes last on purpose of the check: it appears only if the NaN, infinite
// and enormous shapes before it neither end the export nor leave the drawing state broken.
TEST(PNGWriter, CommandsThatCannotBeDrawnAreSkipped) {
    const RenderStyle black = style(Paint("#000000"), Paint("#000000"), 1e308);
    const Bitmap bitmap = rendered(
        {
            rect({nan, 0, 10, 10}, black),
            rect({0, 0, 1e308, 1e308}, black),
            RenderEllipse{NodeID("e"), {0, 0, std::numeric_limits<double>::infinity(), 5}, black},
            RenderEllipse{NodeID("e"), {-1e300, -1e300, 2e300, 2e300}, black},
            rect({0, 0, 10, 10}, style(Paint("#0000FF"))),
        },
        {20, 20}, {20, 20});
    EXPECT_EQ(bitmap.at(5, 5).blue, 255);
    EXPECT_EQ(bitmap.at(5, 5).alpha, 255);
}

// Infinite, NaN and enormous sizes fail, and so does 32768 x 1, which has few pixels but one side
// that is too long.
TEST(PNGWriter, BitmapsThatCannotBeMadeFail) {
    for (Size output : {Size{std::numeric_limits<double>::infinity(), 10}, Size{1e308, 1e308}, Size{32768, 1},
                        Size{nan, 1}}) {
        EXPECT_EQ(test_support::exportErrorOf([&output] {
                      rendered({}, {10, 10}, output);
                  }),
                  ZentikExportError::pngEncodingFailed())
            << output.width;
    }
    // An output of 0 x 0 is not an error; it is raised to at least one pixel.
    EXPECT_EQ(rendered({}, {10, 10}, {0, 0}).width(), 1);
}

TEST(PNGWriter, AreasTooSmallToScaleToPixelsFail) {
    // One pixel per 1e-310 points is beyond any double: nothing could be drawn.
    for (Size bounds : {Size{1e-310, 10}, Size{10, 1e-310}, Size{0, 10}}) {
        EXPECT_EQ(test_support::exportErrorOf([&bounds] {
                      rendered({rect({0, 0, 10, 10}, style(Paint("#000000")))}, bounds, {10, 10});
                  }),
                  ZentikExportError::invalidSize())
            << bounds.width << " x " << bounds.height;
    }
    // Here the scale is 10 / 1e-300 = 1e301, which a double still holds, so the tiny width alone
    // is no reason to fail.
    EXPECT_EQ(rendered({}, {1e-300, 10}, {10, 10}).width(), 10);
}

} // namespace
} // namespace zentik
