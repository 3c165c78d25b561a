#include "DesignUI/Canvas/CanvasViewportPlanner.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zentik {
namespace {

// The canvas's own arguments: zoom limits 0.02 and 32, fitting capped at 1, padding 96.
CanvasViewportPlan canvasPlan(const std::vector<Rect>& commandFrames, const Rect& pageBounds, Size container,
                              const std::optional<Rect>& selection = std::nullopt) {
    return CanvasViewportPlanner::plan(commandFrames, pageBounds, container, selection, 0.02, 32,
                                       CanvasViewportPlanner::maximumInitialScale,
                                       CanvasViewportPlanner::defaultPadding);
}

const Rect page{0, 0, 1080, 1350};
const Size roomy{4000, 4000};

TEST(CanvasViewportPlannerTests, NothingDrawnFocusesThePage) {
    const CanvasViewportPlan plan = canvasPlan({}, page, roomy);
    EXPECT_EQ(plan.focusBounds, page);
    EXPECT_EQ(plan.contentSize, (Size{1080, 1350}));
    EXPECT_EQ(plan.focusCenter, (Point{540, 675}));
    EXPECT_EQ(plan.fitScale, 1.0);
}

TEST(CanvasViewportPlannerTests, FocusPrefersASelectionWithAreaThenTheDrawnContent) {
    const std::vector<Rect> frames{{10, 20, 100, 50}, {300, 400, 20, 10}};
    EXPECT_EQ(canvasPlan(frames, page, roomy, Rect{5, 5, 40, 30}).focusBounds, (Rect{5, 5, 40, 30}));
    // A selection of zero width is ignored in favour of the union of the commands.
    EXPECT_EQ(canvasPlan(frames, page, roomy, Rect{5, 5, 0, 30}).focusBounds, (Rect{10, 20, 310, 390}));
    EXPECT_EQ(canvasPlan(frames, page, roomy).focusCenter, (Point{165, 215}));
}

TEST(CanvasViewportPlannerTests, EmptyCommandsFocusThePageButCountForTheContent) {
    const std::vector<Rect> frames{{0, 0, 0, 3000}, {2000, 0, 50, 0}};
    const CanvasViewportPlan plan = canvasPlan(frames, page, roomy);
    EXPECT_EQ(plan.focusBounds, page);
    EXPECT_EQ(plan.contentSize, (Size{2050, 3000}));
}

TEST(CanvasViewportPlannerTests, CoordinatesLeftOfOrAboveTheOriginDoNotGrowTheContent) {
    const std::vector<Rect> frames{{-500, -700, 200, 300}};
    EXPECT_EQ(CanvasViewportPlanner::contentSize(frames, page), (Size{1080, 1350}));
    // The content is at least 1 x 1, whatever the page.
    EXPECT_EQ(CanvasViewportPlanner::contentSize({}, Rect{0, 0, 0, 0}), (Size{1, 1}));
}

TEST(CanvasViewportPlannerTests, ScaleToFitRows) {
    struct Row {
        Rect bounds;
        Size container;
        double expected;
    };
    const Row rows[] = {
        // sx 0.5, sy 0.7.
        {{0, 0, 2000, 1000}, {1096, 796}, 0.5},
        // The raw fit is above 1 and capped.
        {{0, 0, 100, 50}, {4000, 4000}, 1.0},
        // A container below the padding leaves 1 point: 1 / the larger side.
        {{0, 0, 20, 10}, {50, 50}, 0.05},
        // ... then raised to the minimum.
        {{0, 0, 2000, 10}, {50, 50}, 0.02},
        // A focus 0.5 wide counts as 1 wide: the width is not divided by.
        {{0, 0, 0.5, 100}, {296, 196}, 1.0},
        {{0, 0, 0.5, 400}, {296, 196}, 0.25},
        // Bounds without area give the maximum.
        {{0, 0, 0, 100}, {296, 196}, 1.0},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(CanvasViewportPlanner::scaleToFit(row.bounds, row.container, 0.02, 1.0, 96),
                         row.expected)
            << row.bounds.width << " x " << row.bounds.height << " in " << row.container.width << " x "
            << row.container.height;
    }
}

TEST(CanvasViewportPlannerTests, TheMaximumWinsWhenTheLimitsCross) {
    EXPECT_EQ(CanvasViewportPlanner::scaleToFit({0, 0, 5000, 5000}, {100, 100}, 0.5, 0.1, 96), 0.1);
}

TEST(CanvasViewportPlannerTests, EqualPlansCompareEqual) {
    const std::vector<Rect> frames{{10, 20, 100, 50}};
    EXPECT_EQ(canvasPlan(frames, page, roomy), canvasPlan(frames, page, roomy));
    EXPECT_NE(canvasPlan(frames, page, roomy), canvasPlan(frames, page, Size{150, 150}));
}

} // namespace
} // namespace zentik
