#include "DesignUI/Canvas/CanvasTileOcclusion.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace zentik {
namespace {

RenderStyle filled(const std::string& colour) {
    return RenderStyle{.fill = Paint(ColorValue(colour))};
}

TiledCommand rectangle(const Rect& frame, RenderStyle style = filled("#3366FF"), QPointF offset = {}) {
    return TiledCommand(RenderRect{NodeID("r"), frame, std::move(style)}, std::nullopt, offset);
}

TiledCommand ellipse(const Rect& frame, RenderStyle style = filled("#3366FF")) {
    return TiledCommand(RenderEllipse{NodeID("e"), frame, std::move(style)}, std::nullopt, {});
}

// A 20-point square at fractional coordinates, the command the covers are laid over.
TiledCommand subject() {
    return rectangle({40.3, 40.6, 20, 20}, filled("#F97316"));
}

RenderStyle withOpacity(RenderStyle style, double opacity) {
    style.opacity = opacity;
    return style;
}

RenderStyle withCornerRadius(RenderStyle style, double radius) {
    style.cornerRadius = radius;
    return style;
}

RenderStyle withStroke(RenderStyle style, double width) {
    style.stroke = Paint(ColorValue("#00000080"));
    style.strokeWidth = width;
    return style;
}

RenderStyle withShadow(RenderStyle style) {
    style.effects.push_back({StyleEffect::Kind::shadow, ColorValue("#000000"), 0, 0, 4, 0.5});
    return style;
}

TiledCommand animated(TiledCommand item) {
    return TiledCommand(item.command, EditorResolvedAnimationPreview{.opacity = 1.0}, item.offset);
}

// The positions kept of a list drawn whole into 200 x 200 device pixels.
std::vector<std::size_t> keptOf(const std::vector<TiledCommand>& commands, double renderScale = 1,
                                double deviceScale = 1) {
    std::vector<std::size_t> drawn(commands.size());
    std::iota(drawn.begin(), drawn.end(), 0);
    return commandsNotCovered(commands, drawn, renderScale, QTransform::fromScale(deviceScale, deviceScale),
                              QRect(0, 0, 200, 200));
}

struct CoverCase {
    const char* name;
    std::vector<TiledCommand> commands;
    std::vector<std::size_t> kept;
};

TEST(CanvasTileOcclusionTests, DropsOnlyWhatOpaqueFillsDrawnLaterWhollyCover) {
    const std::vector<CoverCase> cases{
        {"an opaque rectangle over it", {subject(), rectangle({30, 30, 50, 50})}, {1}},
        {"one drawn before it", {rectangle({30, 30, 50, 50}), subject()}, {0, 1}},
        {"a translucent rectangle",
         {subject(), rectangle({30, 30, 50, 50}, withOpacity(filled("#3366FF"), 0.6))},
         {0, 1}},
        {"a colour with alpha", {subject(), rectangle({30, 30, 50, 50}, filled("#3366FF80"))}, {0, 1}},
        {"a colour that does not read, drawn transparent",
         {subject(), rectangle({30, 30, 50, 50}, filled("not a colour"))},
         {0, 1}},
        // The subject's antialiased edge reaches into pixel 61, which the cover only partly covers.
        {"a cover a pixel short", {subject(), rectangle({30, 30, 31, 50})}, {0, 1}},
        {"two covers side by side",
         {subject(), rectangle({30, 30, 26.5, 50}), rectangle({55.5, 30, 26, 50})},
         {1, 2}},
        {"rounded corners over its corner",
         {rectangle({31, 31, 6, 6}), rectangle({30, 30, 50, 50}, withCornerRadius(filled("#3366FF"), 20))},
         {0, 1}},
        {"rounded corners over its middle",
         {subject(), rectangle({30, 30, 50, 50}, withCornerRadius(filled("#3366FF"), 8))},
         {1}},
        {"an ellipse over its middle", {rectangle({90, 90, 20, 20}), ellipse({0, 0, 200, 200})}, {1}},
        {"an ellipse beside its corner", {rectangle({20, 20, 20, 20}), ellipse({0, 0, 200, 200})}, {0, 1}},
        // The circle passes (29.3, 29.3): the first square lies just outside it, the second 4 pixels inside.
        {"an ellipse's edge just inside it", {rectangle({26, 26, 2, 2}), ellipse({0, 0, 200, 200})}, {0, 1}},
        {"an ellipse's edge just outside it", {rectangle({33, 33, 2, 2}), ellipse({0, 0, 200, 200})}, {1}},
        {"a stroke over it",
         {rectangle({32, 40, 6, 20}), rectangle({30, 30, 50, 50}, withStroke(filled("#3366FF"), 12))},
         {0, 1}},
        {"a stroke beside it",
         {subject(), rectangle({20, 20, 70, 70}, withStroke(filled("#3366FF"), 8))},
         {1}},
        {"a shadowed rectangle",
         {subject(), rectangle({30, 30, 50, 50}, withShadow(filled("#3366FF")))},
         {0, 1}},
        {"an animated rectangle", {subject(), animated(rectangle({30, 30, 50, 50}))}, {0, 1}},
        {"a rectangle moved over it",
         {subject(), rectangle({200, 200, 50, 50}, filled("#3366FF"), {-170, -170})},
         {1}},
        {"a text under a rectangle",
         {TiledCommand(RenderText{NodeID("t"), {40, 40, 30, 14}, "Hi", ColorValue("#000000"), 10},
                       std::nullopt, {}),
          rectangle({0, 0, 200, 200})},
         {1}},
    };
    for (const CoverCase& item : cases) {
        EXPECT_EQ(keptOf(item.commands), item.kept) << item.name;
    }
}

TEST(CanvasTileOcclusionTests, CoversInDevicePixelsAtEveryScale) {
    // The subject's reach, a point beyond its frame, ends at 61.3 points and the cover at 61.6: pixel 61 is
    // only partly covered at ratio 1, while at ratio 2 the reach ends in pixel 122, which the cover holds.
    const std::vector<TiledCommand> commands{rectangle({40.3, 40.3, 20, 20}),
                                             rectangle({38.6, 38.6, 23, 23})};
    EXPECT_EQ(keptOf(commands, 1, 2), (std::vector<std::size_t>{1}));
    EXPECT_EQ(keptOf(commands, 1, 1), (std::vector<std::size_t>{0, 1}));
    // At 0.48 the 2 points to spare are less than a pixel.
    EXPECT_EQ(keptOf(commands, 0.48, 1), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(keptOf({rectangle({40, 40, 20, 20}), rectangle({30, 30, 40, 40})}, 0.48, 2),
              (std::vector<std::size_t>{1}));
}

} // namespace
} // namespace zentik
