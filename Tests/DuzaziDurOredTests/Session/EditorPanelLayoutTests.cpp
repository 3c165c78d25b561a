/*
 * Tests how a window's width is shared between a left panel, the canvas in the centre and a right
 * panel. A layout keeps both panel widths and their ratios to the total. resolvedWidths turns the
 * ratios into widths for a given total, and setResolvedWidths stores widths that fit a total
 * together with new ratios. The inputs include zero, negative and NaN totals.
 */
#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

EditorPanelLayout defaultPanelLayout() {
    return EditorPanelLayout(EditorPanelLayout::leftIdeal, EditorPanelLayout::rightIdeal,
                             EditorPanelLayout::migrationTotalWidth, EditorProjectPanelTab::layers,
                             EditorWorkPanelTab::design, EditorWorkspaceArea::editorStage);
}

TEST(EditorPanelLayoutTest, ConstantsAndDefaultLayout) {
    EXPECT_EQ(EditorPanelLayout::leftMin, 280);
    EXPECT_EQ(EditorPanelLayout::leftIdeal, 320);
    EXPECT_EQ(EditorPanelLayout::leftMax, 420);
    EXPECT_EQ(EditorPanelLayout::centerMin, 360);
    EXPECT_EQ(EditorPanelLayout::rightMin, 300);
    EXPECT_EQ(EditorPanelLayout::rightIdeal, 340);
    EXPECT_EQ(EditorPanelLayout::rightMaxRatio, 0.6);
    EXPECT_EQ(EditorPanelLayout::migrationTotalWidth, 1280);

    const EditorPanelLayout layout = defaultPanelLayout();
    EXPECT_EQ(layout.leftWidth, 320);
    EXPECT_EQ(layout.rightWidth, 340);
    // These are 320 / 1280 and 340 / 1280, both exact in binary, so plain equality holds.
    EXPECT_EQ(layout.leftRatio, 0.25);
    EXPECT_EQ(layout.rightRatio, 0.265625);
    EXPECT_EQ(layout.projectTab, EditorProjectPanelTab::layers);
    EXPECT_EQ(layout.workTab, EditorWorkPanelTab::design);
    EXPECT_EQ(layout.focusedArea, EditorWorkspaceArea::editorStage);
}

TEST(EditorPanelLayoutTest, ConstructorClampsTheWidths) {
    struct Row {
        std::string name;
        double left;
        double right;
        double total;
        double storedLeft;
        double storedRight;
    };
    // The left width is kept between 280 and 420, the right one between 300 and 0.6 of the total,
    // here 0.6 * 1000 = 600. A NaN width falls to its minimum. With a NaN total the right panel
    // falls to 300, while the left keeps its 320.
    const std::vector<Row> rows = {
        {"narrow left", 100, 340, 1280, 280, 340},
        {"wide left", 1000, 340, 1280, 420, 340},
        {"right up to 0.6 of the window", 340, 1000, 1000, 340, 600},
        {"narrow right", 320, 10, 1280, 320, 300},
        {"NaN widths", kNaN, kNaN, 1280, 280, 300},
        {"NaN window", 320, 1000, kNaN, 320, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EditorPanelLayout layout(row.left, row.right, row.total, EditorProjectPanelTab::files,
                                       EditorWorkPanelTab::review, EditorWorkspaceArea::workPanel);
        EXPECT_EQ(layout.leftWidth, row.storedLeft);
        EXPECT_EQ(layout.rightWidth, row.storedRight);
    }
}

TEST(EditorPanelLayoutTest, ResolvedWidthsKeepTheCanvasMinimum) {
    struct Row {
        double total;
        double left;
        double center;
        double right;
    };
    // At 1000 the ratios give 250 and 265.625, which rise to the minimums 280 and 300 and leave
    // 420. At 360 or less the panels get 0 and the canvas takes the whole width, but not less than
    // 1 for zero, negative or NaN totals.
    const std::vector<Row> exactRows = {
        {1280, 320, 620, 340}, {1000, 280, 420, 300}, {360, 0, 360, 0}, {300, 0, 300, 0},
        {1, 0, 1, 0},          {0, 0, 1, 0},          {-5, 0, 1, 0},    {kNaN, 0, 1, 0},
    };
    const EditorPanelLayout layout = defaultPanelLayout();
    for (const Row& row : exactRows) {
        SCOPED_TRACE(row.total);
        EXPECT_EQ(layout.resolvedWidths(row.total, false, false),
                  (EditorResolvedPanelWidths{row.left, row.center, row.right}));
    }

    // Both panels shrink below their minimums by the factor 440 / 580.
    const EditorResolvedPanelWidths narrow = layout.resolvedWidths(800, false, false);
    // The minimums add up to 580, but 800 less the canvas's 360 leaves 440, so the panels come to
    // about 212.4 and 227.6.
    EXPECT_NEAR(narrow.leftWidth, 280.0 * 440.0 / 580.0, 1e-9);
    EXPECT_NEAR(narrow.centerWidth, 360, 1e-9);
    EXPECT_NEAR(narrow.rightWidth, 300.0 * 440.0 / 580.0, 1e-9);
}

TEST(EditorPanelLayoutTest, CollapsedPanelsAndTheRightBound) {
    const EditorPanelLayout layout = defaultPanelLayout();
    // A collapsed panel gets 0 and its share goes to the centre, 1280 - 340 = 940; the other panel
    // keeps its width.
    EXPECT_EQ(layout.resolvedWidths(1280, true, false), (EditorResolvedPanelWidths{0, 940, 340}));
    EXPECT_EQ(layout.resolvedWidths(1280, false, true), (EditorResolvedPanelWidths{320, 960, 0}));
    EXPECT_EQ(layout.resolvedWidths(1280, true, true), (EditorResolvedPanelWidths{0, 1280, 0}));

    EditorPanelLayout wideRight = defaultPanelLayout();
    // Set directly, past the constructor's clamp. 0.9 * 2000 = 1800 is cut to 0.6 * 2000 = 1200.
    // With the left panel at its maximum of 420 the centre still has 380, so the cap decides here
    // and not the canvas minimum.
    wideRight.rightRatio = 0.9;
    EXPECT_EQ(wideRight.resolvedWidths(2000, false, false).rightWidth, 1200);
}

TEST(EditorPanelLayoutTest, SetResolvedWidthsStoresClampedWidthsAndTheirRatios) {
    EditorPanelLayout layout = defaultPanelLayout();
    layout.setResolvedWidths(2000, 300, 500);
    EXPECT_EQ(layout.leftWidth, 300);
    EXPECT_EQ(layout.rightWidth, 500);
    // The ratios refer to the total just passed, 300 / 2000 and 500 / 2000, not to the 1280 the
    // layout was built with.
    EXPECT_EQ(layout.leftRatio, 0.15);
    EXPECT_EQ(layout.rightRatio, 0.25);
    EXPECT_EQ(layout.projectTab, EditorProjectPanelTab::layers);

    // The canvas rule applies: at 800 the panels share the 440 left over.
    layout.setResolvedWidths(800, 280, 300);
    EXPECT_NEAR(layout.leftWidth + layout.rightWidth, 440, 1e-9);

    // These totals leave no room for panels, and the ratios must be 0 and not the result of
    // dividing by such a total.
    for (double total : {1.0, 0.5, 0.0, -5.0, kNaN}) {
        SCOPED_TRACE(total);
        layout.setResolvedWidths(total, 320, 340);
        EXPECT_EQ(layout.leftWidth, 0);
        EXPECT_EQ(layout.rightWidth, 0);
        EXPECT_EQ(layout.leftRatio, 0);
        EXPECT_EQ(layout.rightRatio, 0);
    }
}

} // namespace
} // namespace zentik
