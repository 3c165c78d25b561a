#include "DesignUI/Canvas/CommentBubblePlacement.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

// A 600 x 400 viewport; a panel 200 wide, 100 high without its arrow; a pin 22 across.
CommentBubbleRequest bubbleRequest(Rect pin, double panelHeight, std::vector<Rect> keptClear = {}) {
    return {.panel = {200, panelHeight},
            .pin = pin,
            .viewport = {600, 400},
            .keptClear = std::move(keptClear),
            .scrollBarWidth = 12};
}

TEST(CommentBubblePlacementTests, StandsAboveItsPinOrBelowItWithoutRoomAndInsideTheViewport) {
    struct Row {
        const char* name;
        Rect pin;
        CommentBubblePlacement placed;
    };
    const std::vector<Row> rows{
        {"above", {289, 300, 22, 22}, {{200, 192, 200, 108}, true, false, 100}},
        {"below, no room above", {289, 20, 22, 22}, {{200, 42, 200, 108}, false, false, 100}},
        {"held inside at the right edge", {580, 300, 22, 22}, {{396, 192, 200, 108}, true, false, 179}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(commentBubblePlacement(bubbleRequest(row.pin, 100)), row.placed) << row.name;
    }
}

TEST(CommentBubblePlacementTests, KeepsClearOfTheFramesAcrossItsWidth) {
    // A dock 44 high, 20 above the bottom, in the middle; a readout at the bottom left.
    const Rect dock{230, 336, 140, 44};
    const Rect readout{14, 356, 120, 30};
    struct Row {
        const char* name;
        Rect pin;
        double panelHeight;
        CommentBubblePlacement placed;
    };
    const std::vector<Row> rows{
        // Below the pin the room ends 4 above the dock: 332 - 42 = 290, a panel of 250 and its arrow fit.
        {"below the pin, above the dock", {289, 20, 22, 22}, 250, {{200, 42, 200, 258}, false, false, 100}},
        // Too tall for that room: it scrolls, and ends 4 above the dock.
        {"scrolling above the dock", {289, 20, 22, 22}, 340, {{194, 42, 212, 290}, false, true, 106}},
        // At the left, the readout ends the room below.
        {"above the readout", {60, 20, 22, 22}, 340, {{4, 42, 212, 310}, false, true, 67}},
        // Right of both frames, the viewport's own edge leaves room for the whole panel.
        {"beside them", {560, 20, 22, 22}, 340, {{396, 42, 200, 348}, false, false, 175}},
        // A pin under the dock: the bubble stands above the dock's top, not over the pin.
        {"a pin under the dock", {289, 350, 22, 22}, 100, {{200, 224, 200, 108}, true, false, 100}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(commentBubblePlacement(bubbleRequest(row.pin, row.panelHeight, {dock, readout})),
                  row.placed)
            << row.name;
    }
}

TEST(CommentBubblePlacementTests, KeepsClearOfTheZoomControlAtTheTop) {
    // The zoom control 12 below the top and 14 from the right edge.
    const Rect zoomControl{440, 12, 146, 28};
    struct Row {
        const char* name;
        Rect pin;
        CommentBubblePlacement placed;
    };
    const std::vector<Row> rows{
        // Above the pin the room ends 4 under the control: 150 - 44 = 106 is too short for 138, below fits.
        {"a pin under the control", {489, 150, 22, 22}, {{396, 172, 200, 138}, false, false, 104}},
        // Beside the control, the bubble starts 4 under it rather than at the pin's foot.
        {"a pin beside the control", {400, 14, 22, 22}, {{311, 44, 200, 138}, false, false, 100}},
        // Left of the control, the viewport's own margin still bounds it.
        {"clear of the control", {189, 150, 22, 22}, {{100, 12, 200, 138}, true, false, 100}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(commentBubblePlacement(bubbleRequest(row.pin, 130, {zoomControl})), row.placed) << row.name;
    }
}

} // namespace
} // namespace zentik
