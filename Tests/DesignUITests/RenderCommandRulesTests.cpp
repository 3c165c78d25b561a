/*
 * Checks the value-level rules behind canvas drawing: a design's colours, weights, frames, crops
 * and animation previews go in, and the numbers to draw with come out. The tests call free
 * functions directly, without a canvas or painter, and share just the helpers at the top. Expected
 * values are mostly compared exactly, so the inputs are chosen to give exact doubles or to repeat
 * the same arithmetic. Scaling is tested on whole commands first, and later tests cover lengths
 * that take the scale as an argument of their own.
 */
#include "DesignUI/Canvas/DesignColor.hpp"
#include "DesignUI/Canvas/DesignFontWeight.hpp"
#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderGeometry.hpp"
#include "DesignUI/Canvas/ResolvedLocalPath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace zentik {
namespace {

// Used as input and never as an expected value, because NaN does not equal itself and such a
// comparison would fail.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Dividing by 255.0 has to give the same doubles as the code under test, since colours are
// compared without a tolerance.
SRGBColor bytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

// Surrounding whitespace is ignored, and after the # there must be six or eight characters. Six
// are read as one hex number up to the first character that does not fit: "#12345G" gives 0x12345,
// so bytes 01, 23 and 45, and "#0x1234" gives 00, 12 and 34. A sign in front is refused.
TEST(RenderCommandRulesTests, ColorTextsReadAsTheExportsReadThem) {
    struct Row {
        std::string text;
        // No value means the text is not a colour, which differs from "#00000000", a colour that
        // is fully transparent.
        std::optional<SRGBColor> color;
    };
    // The canvas's reading is the PNG and SVG exports' (parseColor), lenient where theirs is: a typed prefix
    // such as "#FDE68" does not read anywhere.
    const Row rows[] = {
        {"  #22C55E\n", bytes(0x22, 0xC5, 0x5E)},
        {"#ff000080", bytes(0xFF, 0, 0, 0x80)},
        {"#00000000", bytes(0, 0, 0, 0)},
        {"#12345G", bytes(0x01, 0x23, 0x45)},
        {"#0x1234", bytes(0, 0x12, 0x34)},
        {"#FDE68", std::nullopt},
        {"#FDE6", std::nullopt},
        {"#+12345", std::nullopt},
        {"#-0000000", std::nullopt},
        {"22C55E", std::nullopt},
        {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#12 3456", std::nullopt},
        {"#FFFFFFFFF", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(designColor(row.text), row.color) << row.text;
    }
}

// Each band includes its lower bound: 300 is already regular, 500 semibold, 700 bold and 850
// black. A missing weight reads as regular, not as the lightest band.
TEST(RenderCommandRulesTests, WeightsFallInTheirBands) {
    struct Row {
        std::optional<std::int64_t> weight;
        TextWeight face;
    };
    const Row rows[] = {
        {-5, TextWeight::light},     {299, TextWeight::light},
        {300, TextWeight::regular},  {499, TextWeight::regular},
        {500, TextWeight::semibold}, {699, TextWeight::semibold},
        {700, TextWeight::bold},     {849, TextWeight::bold},
        {850, TextWeight::black},    {std::nullopt, TextWeight::regular},
    };
    for (const Row& row : rows) {
        // The -1 appears just in the failure message, standing for a missing weight.
        EXPECT_EQ(designWeight(row.weight), row.face) << row.weight.value_or(-1);
    }
}

// Mixes lengths (stroke width, corner radius, shadow offset and blur) with values that are not
// lengths (opacities, the gradient's centre), so a scaled copy shows which of them moved.
RenderStyle shadowedStyle() {
    RenderStyle style;
    // The radius of 30 stays 30 when the style is scaled. radialGradientRadius applies the scale
    // instead, so scaling the paint here as well would count it twice.
    style.fill = Paint::radialGradient({{"#FF0000", 0}}, {0.5, 0.5}, 30);
    style.strokeWidth = 1;
    style.opacity = 0.5;
    style.cornerRadius = 4;
    style.effects = {StyleEffect{StyleEffect::Kind::shadow, "#000000", 0, 2, 6, 0.25}};
    return style;
}

TEST(RenderCommandRulesTests, ScalingARectangleScalesItsLengthsButNotItsPaints) {
    const RenderCommand rect = RenderRect{"card", {10, 10, 50, 20}, shadowedStyle()};
    RenderStyle expectedStyle = shadowedStyle();
    expectedStyle.strokeWidth = 2;
    expectedStyle.cornerRadius = 8;
    // Offset 2 and blur 6 double to 4 and 12, while the shadow's opacity stays 0.25. Its x is 0,
    // so this case says nothing about x.
    expectedStyle.effects[0].y = 4;
    expectedStyle.effects[0].blur = 12;
    EXPECT_EQ(scaled(rect, 2), RenderCommand(RenderRect{"card", {20, 20, 100, 40}, expectedStyle}));
    EXPECT_EQ(scaled(shadowedStyle(), 2), expectedStyle);
    const RenderCommand ellipse = RenderEllipse{"dot", {1, 2, 3, 4}, shadowedStyle()};
    EXPECT_EQ(scaled(ellipse, 2), RenderCommand(RenderEllipse{"dot", {2, 4, 6, 8}, expectedStyle}));
}

TEST(RenderCommandRulesTests, ScalingTextAndImagesScalesFramesSizesAndOffsets) {
    // Halving takes the font size from 16 to 8. The weight 700 and the opacity 0.5 are not lengths
    // and stay.
    const RenderCommand text = RenderText{"label", {1, 2, 30, 40}, "Hi", "#112233", 16, 700, 0.5};
    EXPECT_EQ(scaled(text, 0.5),
              RenderCommand(RenderText{"label", {0.5, 1, 15, 20}, "Hi", "#112233", 8, 700, 0.5}));
    // The crop's offsets 3 and -4 are lengths and double with the frame. Its third value, the zoom
    // of 2, is a ratio and must not change.
    const RenderCommand image =
        RenderImage{"photo", "asset", {10, 20, 30, 40}, ImageContentMode::fill, {3, -4, 2}, 0.7};
    EXPECT_EQ(scaled(image, 2),
              RenderCommand(
                  RenderImage{"photo", "asset", {20, 40, 60, 80}, ImageContentMode::fill, {6, -8, 2}, 0.7}));
}

TEST(RenderCommandRulesTests, ScalesNearOneOrNotANumberLeaveTheCommandUnchanged) {
    const RenderCommand rect = RenderRect{"card", {10, 10, 50, 20}, shadowedStyle()};
    // The first two scales are 0.00005 and 0.00009 away from 1, close enough to count as no
    // scaling. NaN has to be caught too, or it would spread into every length.
    for (const double scale : {1.00005, 0.99991, notANumber}) {
        EXPECT_EQ(scaled(rect, scale), rect) << scale;
        EXPECT_EQ(scaled(shadowedStyle(), scale), shadowedStyle()) << scale;
    }
    // Doubling 1e300 stays below the largest double, about 1.8e308, so the result is finite and
    // exact. Going through a float or an integer on the way would break this.
    const RenderCommand huge = RenderRect{"card", {0, 0, 1e300, 1e300}, {}};
    EXPECT_EQ(commandFrame(scaled(huge, 2)).width, 2e300);
}

// Box positions and sizes round with halves away from zero, so 10.5 becomes 11 and -10.5 becomes
// -11. Sizes are then at least 1, which also covers negative and NaN sizes. The wrap width has the
// same minimum but is not rounded: a frame 121.4 wide has a box of 121 and still wraps at 121.4.
TEST(RenderCommandRulesTests, TextBoxesRoundToWholePointsAndLinesWrapAtTheFramesWidth) {
    struct Row {
        Rect frame;
        Rect box;
        double wrapWidth;
    };
    const Row rows[] = {
        {{10.5, 3.4, 0.3, 18.5}, {11, 3, 1, 19}, 1},
        {{-10.5, -3.5, 2.5, -4}, {-11, -4, 3, 1}, 2.5},
        {{0, 0, notANumber, notANumber}, {0, 0, 1, 1}, 1},
        {{0, 0, 1e300, 1e300}, {0, 0, 1e300, 1e300}, 1e300},
        {{4, 4, 121.4, 20}, {4, 4, 121, 20}, 121.4},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(textBox(row.frame), row.box) << row.frame.x << " " << row.frame.width;
        EXPECT_EQ(textWrapWidth(row.frame), row.wrapWidth) << row.frame.width;
    }
    // The centre comes from the rounded box: 11 + 1/2 = 11.5 and 3 + 19/2 = 12.5. The raw frame's
    // centre would be (10.65, 12.65).
    const Rect box = textBox({10.5, 3.4, 0.3, 18.5});
    EXPECT_EQ((Point{box.x + box.width / 2, box.y + box.height / 2}), (Point{11.5, 12.5}));
}

TEST(RenderCommandRulesTests, ImagesFitFillOrStretchIntoTheirBox) {
    const Rect box{10, 20, 100, 50};
    const Size wide{400, 100};
    // Fit takes the smaller ratio, min(100/400, 50/100) = 0.25, giving 100 by 25, centred at y =
    // 20 + (50 - 25)/2 = 32.5.
    EXPECT_EQ(fittedImageRect(wide, box, ImageContentMode::fit), (Rect{10, 32.5, 100, 25}));
    // Fill takes the larger ratio, 0.5, giving 200 by 50. The overhang is split evenly, so x = 10
    // + (100 - 200)/2 = -40.
    EXPECT_EQ(fittedImageRect(wide, box, ImageContentMode::fill), (Rect{-40, 20, 200, 50}));
    EXPECT_EQ(fittedImageRect(wide, box, ImageContentMode::stretch), box);
    // An image without width has no usable ratio, so it gets the whole box.
    EXPECT_EQ(fittedImageRect({0, 10}, box, ImageContentMode::fit), box);
}

TEST(RenderCommandRulesTests, CropZoomsAboutTheBoxCentreAndShiftsUnzoomed) {
    const Rect box{0, 0, 100, 50};
    const Transform2D crop = imageCropTransform(box, {10, -5, 2});
    EXPECT_EQ(crop.applying({50, 25}), (Point{60, 20}));
    // The corner lies (-50, -25) from the centre. Zoomed by 2 that is (-100, -50), and adding the
    // centre (50, 25) and the shift (10, -5) gives (-40, -30). A zoomed shift would give (-30,
    // -35).
    EXPECT_EQ(crop.applying({0, 0}), (Point{-40, -30}));
    // Zooms of zero, below zero or NaN become 0.01, which keeps the transform invertible and the
    // centre in place.
    for (const double scale : {0.0, -3.0, notANumber}) {
        const Transform2D floor = imageCropTransform(box, {0, 0, scale});
        EXPECT_EQ(floor.a, 0.01) << scale;
        EXPECT_EQ(floor.applying({50, 25}), (Point{50, 25})) << scale;
    }
}

// A relative path is joined to the root and normalised. An absolute path is returned as written,
// with its "/./" kept, and so is a relative one when there is no root.
TEST(RenderCommandRulesTests, LocalPathsResolveAgainstTheWorkspaceRoot) {
    EXPECT_EQ(resolvedLocalPath("Assets/a.png", "/w"), "/w/Assets/a.png");
    EXPECT_EQ(resolvedLocalPath("../x.png", "/w/sub"), "/w/x.png");
    EXPECT_EQ(resolvedLocalPath("/elsewhere/./a.png", "/w"), "/elsewhere/./a.png");
    EXPECT_EQ(resolvedLocalPath("Assets/a.png", std::nullopt), "Assets/a.png");
}

// The minimum of 1 applies before the scale: -4 becomes 1 and then 2 at scale 2. NaN takes the
// same route.
TEST(RenderCommandRulesTests, RadialRadiusIsAtLeastOnePagePointAndFollowsTheScale) {
    EXPECT_EQ(radialGradientRadius(0, 1), 1);
    EXPECT_EQ(radialGradientRadius(notANumber, 2), 2);
    EXPECT_EQ(radialGradientRadius(-4, 2), 2);
    EXPECT_EQ(radialGradientRadius(30, 2), 60);
    EXPECT_EQ(radialGradientRadius(30, 0.5), 15);
}

TEST(RenderCommandRulesTests, AnimationPreviewShiftsByTheScaleAndTurnsAboutTheNodeCentre) {
    const Rect frame{0, 0, 20, 10};
    EXPECT_EQ(animationPreviewTransform(std::nullopt, frame, 2), Transform2D::identity);
    EXPECT_EQ(animationPreviewOpacity(std::nullopt), 1);

    // The shift of 10 is in page points, so at scale 2 the origin moves by 20.
    const EditorResolvedAnimationPreview shift{std::nullopt, 10, 0, 1, 0};
    EXPECT_EQ(animationPreviewTransform(shift, frame, 2).applying({0, 0}), (Point{20, 0}));
    EXPECT_EQ(animationPreviewOpacity(shift), 1);

    // A zoom keeps a corner node's centre where it is.
    const EditorResolvedAnimationPreview zoom{0.5, 0, 0, 0.5, 0};
    EXPECT_EQ(animationPreviewTransform(zoom, frame, 1).applying({10, 5}), (Point{10, 5}));
    EXPECT_EQ(animationPreviewTransform(zoom, frame, 1).applying({0, 0}), (Point{5, 2.5}));
    EXPECT_EQ(animationPreviewOpacity(zoom), 0.5);

    // A quarter turn is clockwise on screen, and the zoom and turn act on the shift too.
    const EditorResolvedAnimationPreview turn{std::nullopt, 10, 0, 1, 90};
    // The centre is shifted by (10, 0), and the quarter turn about the centre makes that (0, 10),
    // so (10, 5) lands on (10, 15).
    const Point turned = animationPreviewTransform(turn, frame, 1).applying({10, 5});
    // The cosine of a quarter turn in radians is not exactly zero in doubles, hence the tolerance.
    EXPECT_NEAR(turned.x, 10, 1e-12);
    EXPECT_NEAR(turned.y, 15, 1e-12);
}

TEST(RenderCommandRulesTests, ThePlaceholderIsLabelledWithItsAssetId) {
    EXPECT_EQ(imagePlaceholderLabel(AssetID("hero-photo")), "Image asset hero-photo");
}

} // namespace
} // namespace zentik
