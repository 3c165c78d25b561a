/*
 * Checks the rules behind the canvas's tool dock, zoom and grids through plain function calls,
 * without drawing anything. Tool definitions are filtered by mode, wanted list and behaviour, then
 * turned into help texts and accessible names. Zoom values pass through limits and a snap to
 * actual size, which stepping, percentages and fit to view have in common. The grid tests compare
 * lists of lines, in which vertical lines come before horizontal ones.
 */
#include "DesignUI/Canvas/CanvasGrids.hpp"
#include "DesignUI/Canvas/CanvasScale.hpp"
#include "DesignUI/Canvas/ToolDockRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

std::vector<std::string> titlesOf(const std::vector<EditorToolDefinition>& definitions) {
    std::vector<std::string> titles;
    for (const EditorToolDefinition& definition : definitions) {
        titles.push_back(definition.title);
    }
    return titles;
}

// Copies any container with begin() and end() into a vector, so the dock's tool constants can be
// passed where a vector of tools is wanted.
std::vector<EditorTool> listOf(const auto& tools) {
    return {tools.begin(), tools.end()};
}

TEST(ToolDockRulesTests, GroupsOfEachModeLeaveOutTheContainerTool) {
    struct Row {
        EditorWorkspaceMode mode;
        std::vector<std::string> persistent;
        std::vector<std::string> creation;
    };
    const std::vector<Row> rows = {
        {EditorWorkspaceMode::design,
         {"Select", "Move", "Comment", "Hand"},
         {"Rectangle", "Ellipse", "Text", "Image"}},
        {EditorWorkspaceMode::prototype, {"Select", "Comment", "Hand"}, {}},
        {EditorWorkspaceMode::animate, {"Select", "Comment", "Hand"}, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(titlesOf(dockToolDefinitions(row.mode, listOf(persistentDockTools),
                                               EditorToolBehavior::persistentMode)),
                  row.persistent);
        EXPECT_EQ(titlesOf(dockToolDefinitions(row.mode, listOf(creationDockTools),
                                               EditorToolBehavior::oneShotCreation)),
                  row.creation);
    }
    // Asking for the container tool by name still gives nothing: it is not primary.
    EXPECT_TRUE(dockToolDefinitions(EditorWorkspaceMode::design, {EditorTool::frame, EditorTool::rect},
                                    EditorToolBehavior::oneShotCreation)
                    .size() == 1);
}

TEST(ToolDockRulesTests, OrderFollowsTheWantedListAndSkipsOtherBehaviours) {
    // The result keeps the caller's order, so Hand comes before Select although the dock's own
    // list has them the other way round. The rectangle drops out because it is a one-shot creation
    // tool.
    EXPECT_EQ(titlesOf(dockToolDefinitions(EditorWorkspaceMode::design,
                                           {EditorTool::pan, EditorTool::rect, EditorTool::select},
                                           EditorToolBehavior::persistentMode)),
              (std::vector<std::string>{"Hand", "Select"}));
}

TEST(ToolDockRulesTests, HelpTextAndAccessibleName) {
    EXPECT_EQ(toolHelpText(definition(EditorTool::select)),
              "Select (V) - Mode - Selection tool of common design editors");
    EXPECT_EQ(toolHelpText(definition(EditorTool::rect)),
              "Rectangle (R) - Create once - Rectangle tool of common vector editors");
    EXPECT_EQ(toolHelpText(definition(EditorTool::pan)),
              "Hand (H) - Mode - Hand tool of common design editors");
    // This is a local copy, so clearing its shortcut leaves the shared definition alone. Without a
    // shortcut the brackets must vanish too, not stay behind empty.
    EditorToolDefinition withoutShortcut = definition(EditorTool::image);
    withoutShortcut.shortcut.reset();
    EXPECT_EQ(toolHelpText(withoutShortcut),
              "Image - Create once - Place image command of common design editors");
    EXPECT_EQ(toolAccessibleName(definition(EditorTool::image)), "Image, Create once");
    EXPECT_EQ(toolAccessibleName(definition(EditorTool::comment)), "Comment, Mode");
}

TEST(ToolDockRulesTests, ZoomStepsKeepTheLimitsAndSnapToActualSize) {
    struct Row {
        double from;
        double factor;
        double expected;
    };
    // A factor is applied, then limited to 0.02 to 32, and results close to 1 become 1: 27 x 1.2 =
    // 32.4 gives 32, and 0.834 x 1.2 = 1.0008 gives 1. The starting value snaps as well: 1.005
    // counts as 1 and so gives 1.2, not 1.206.
    const std::vector<Row> rows = {
        {27, zoomInFactor, 32},   {0.021, zoomOutFactor, 0.02}, {0.834, zoomInFactor, 1},
        {1.19, zoomOutFactor, 1}, {1, zoomInFactor, 1.2},       {1.005, zoomInFactor, 1.2},
        {32, zoomInFactor, 32},   {0.02, zoomOutFactor, 0.02},  {1, zoomOutFactor, 0.8333333333333334},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(zoomBy(row.from, row.factor), row.expected) << row.from << " x " << row.factor;
    }
    // Exact comparison, unlike the rows above, which tolerate a few units in the last place:
    // stepping in and back out must land on 1 itself.
    EXPECT_EQ(zoomBy(1.2, zoomOutFactor), 1.0);
}

TEST(ToolDockRulesTests, ZoomPercentAndFit) {
    // The percentage uses the same snap and limits as the scale: 1.005 reads 100, 0.001 is raised
    // to 0.02 and reads 2, and 40 is cut to 32 and reads 3200. Halves round up, so 12.5 reads 13.
    EXPECT_EQ(zoomPercent(1.005), 100);
    EXPECT_EQ(zoomPercent(0.125), 13);
    EXPECT_EQ(zoomPercent(0.001), 2);
    EXPECT_EQ(zoomPercent(40), 3200);
    // Fit to view takes the plan's fit scale the way the canvas draws it.
    EXPECT_EQ(canvasScale(0.995), 1.0);
    EXPECT_EQ(canvasScale(0.001), 0.02);
}

TEST(ToolDockRulesTests, BackgroundGridStartsOnTheAreaEdges) {
    const std::vector<GridLine> lines = GridBackground().lines({0, 0, 64, 40});
    // x = 0, 32, 64 (the far edge included), then y = 0, 32.
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], (GridLine{{0, 0}, {0, 40}}));
    EXPECT_EQ(lines[2], (GridLine{{64, 0}, {64, 40}}));
    EXPECT_EQ(lines[4], (GridLine{{0, 32}, {64, 32}}));
}

std::size_t verticalLines(const std::vector<GridLine>& lines) {
    std::size_t count = 0;
    for (const GridLine& line : lines) {
        // A line is vertical when both ends share an x, so horizontal lines of some length are not
        // counted.
        count += line.from.x == line.to.x ? 1 : 0;
    }
    return count;
}

TEST(ToolDockRulesTests, PixelGridLinesMeetOnlyTheExposedPart) {
    // A page 100 points wide at scale 8: x = 0, 8, ..., 800.
    const Rect page{0, 0, 800, 400};
    // 800 / 8 = 100 spaces need 101 lines, since both edges of the page get one.
    EXPECT_EQ(verticalLines(PixelGrid{.spacing = 8}.lines(page, page)), 101U);
    // A strip from x = 13 to 30 meets the lines at 16 and 24, on the page's grid, cut to the strip.
    const std::vector<GridLine> strip = PixelGrid{.spacing = 8}.lines(page, {13, 100, 17, 20});
    // Of the multiples of 8, just 16 and 24 lie between 13 and 30. Their ends come from the strip,
    // y = 100 to 120, and not from the page's full height.
    ASSERT_EQ(verticalLines(strip), 2U);
    EXPECT_EQ(strip[0], (GridLine{{16, 100}, {16, 120}}));
    EXPECT_EQ(strip[1].from.x, 24);
    // Lines start at the whole coordinate at or before the edge; a spacing under 1 counts as 1.
    EXPECT_EQ(PixelGrid{.spacing = 0.5}.lines({0.5, 0, 3, 0}, {0, 0, 10, 10}).front().from.x, 0);
    // The page ends at x = 800 and the exposed part starts at 900, so not even horizontal lines
    // may be returned.
    EXPECT_TRUE(PixelGrid{.spacing = 8}.lines(page, {900, 0, 10, 10}).empty());
}

} // namespace
} // namespace zentik
