/*
 * Checks the arithmetic that turns a drag distance into the widths of the left, centre and right
 * columns. proposedResizeWidths clamps the dragged side and rescales the opposite one against the
 * centre; liveResizeWidths takes a layout as well and also guarantees the centre its minimum, and
 * pixelRoundedWidth snaps a width to device pixels. A drag is measured from the widths at its
 * start, not from the last drawn ones. Releasing it commits the live widths to a layout, which
 * must resolve to the same widths again.
 */
#include "DesignUI/Shell/PanelResizeArithmetic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zentik {
namespace {

// The sides start at 320 and 340, so at 1280 the centre is left with 620, the start widths written
// out in several tests.
EditorPanelLayout layoutAt(double totalWidth) {
    return EditorPanelLayout(320, 340, totalWidth, EditorProjectPanelTab::layers, EditorWorkPanelTab::design,
                             EditorWorkspaceArea::editorStage);
}

TEST(PanelResizeArithmeticTests, LeftDragClampsTheLeftAndRescalesTheRightAgainstTheCentre) {
    const EditorResolvedPanelWidths start{320, 620, 340};
    struct Row {
        double delta;
        double left;
    };
    // 320 + 150 = 470 is cut to the maximum 420, 320 - 100 = 220 is raised to the minimum 280, and
    // 360 passes unchanged.
    for (const Row row : {Row{150, 420}, Row{-100, 280}, Row{40, 360}}) {
        const EditorResolvedPanelWidths proposal =
            proposedResizeWidths(EditorChromePanel::leftSidebar, 1280, start, row.delta, 1);
        EXPECT_EQ(proposal.leftWidth, row.left) << "delta " << row.delta;
        // The right keeps its share of the space it had with the centre. For a left of 420 that is
        // 340 / 960 of 860, about 304.6, which rounds to 305.
        EXPECT_EQ(proposal.rightWidth, std::round(340.0 / (340 + 620) * (1280 - row.left)))
            << "delta " << row.delta;
    }
}

TEST(PanelResizeArithmeticTests, RightDragIsClampedToItsBoundsForTheWindow) {
    const EditorResolvedPanelWidths start{320, 340, 340};
    struct Row {
        double totalWidth;
        double delta;
        double right;
    };
    // A negative delta widens the right panel, since its edge moves left. The upper bound is 0.6
    // of the window: 340 + 500 = 840 becomes 600 at 1000. At 450 that bound would be 270, below
    // the minimum 300, so the minimum wins, as it does for windows of 1, 0 and -20.
    for (const Row row : {Row{1000, -500, 600}, Row{1000, 200, 300}, Row{1000, -60, 400}, Row{450, -200, 300},
                          Row{450, 30, 300}, Row{1, -500, 300}, Row{0, -500, 300}, Row{-20, -500, 300}}) {
        const EditorResolvedPanelWidths proposal =
            proposedResizeWidths(EditorChromePanel::inspector, row.totalWidth, start, row.delta, 1);
        EXPECT_EQ(proposal.rightWidth, row.right) << "T " << row.totalWidth << " delta " << row.delta;
    }
}

TEST(PanelResizeArithmeticTests, RightDragRescalesTheLeftAgainstTheCentre) {
    const EditorResolvedPanelWidths start{320, 620, 340};
    const EditorResolvedPanelWidths proposal =
        proposedResizeWidths(EditorChromePanel::inspector, 1280, start, -60, 1);
    EXPECT_EQ(proposal.rightWidth, 400);
    // The mirror of the left drag: 320 / 940 of the remaining 880 is about 299.6, so the left
    // becomes 300.
    EXPECT_EQ(proposal.leftWidth, std::round(320.0 / (320 + 620) * (1280 - 400)));
}

TEST(PanelResizeArithmeticTests, LiveWidthsLeaveTheCentreItsMinimum) {
    // In the 360 window the centre's minimum takes everything, so the side widths must add up to
    // nothing there.
    for (const double totalWidth : {360.0, 500.0, 700.0, 980.0, 1280.0, 2400.0}) {
        for (const EditorChromePanel panel : {EditorChromePanel::leftSidebar, EditorChromePanel::inspector}) {
            const EditorResolvedPanelWidths start =
                layoutAt(totalWidth).resolvedWidths(totalWidth, false, false);
            for (const double delta : {-1000.0, -150.0, 0.0, 150.0, 1000.0}) {
                const EditorResolvedPanelWidths live =
                    liveResizeWidths(layoutAt(totalWidth), panel, totalWidth, start, delta, 2, false, false);
                EXPECT_GE(live.centerWidth, EditorPanelLayout::centerMin - 1e-9)
                    << "T " << totalWidth << " delta " << delta;
                // The three columns must fill the window exactly, so whatever the centre gains is
                // taken from the sides.
                EXPECT_NEAR(live.leftWidth + live.centerWidth + live.rightWidth, totalWidth, 1e-9);
            }
        }
    }
}

// A drag that reaches the centre's minimum: while the window holds both side minimums beside it no column is
// drawn below its minimum, and committing the live widths, as a release does, gives them back unchanged.
TEST(PanelResizeArithmeticTests, LiveWidthsAtTheCentreMinimumKeepTheSideMinimumsAndSurviveTheRelease) {
    struct Row {
        double totalWidth;
        EditorChromePanel panel;
        double delta;
    };
    // At 1280 a delta of -420 asks for a right panel of 760, under the 768 bound, yet a centre of
    // 360 and a left of 280 leave at most 640 for it. The proposal's own clamps are therefore not
    // enough here.
    for (const Row row :
         {Row{1280, EditorChromePanel::inspector, -1000}, Row{1280, EditorChromePanel::inspector, -420},
          Row{1280, EditorChromePanel::leftSidebar, 1000}, Row{1000, EditorChromePanel::inspector, -300},
          Row{980, EditorChromePanel::leftSidebar, 300}, Row{980, EditorChromePanel::inspector, -400},
          Row{940, EditorChromePanel::inspector, -400}, Row{900, EditorChromePanel::inspector, -400},
          Row{700, EditorChromePanel::leftSidebar, 300}}) {
        const EditorPanelLayout layout = layoutAt(row.totalWidth);
        const EditorResolvedPanelWidths start = layout.resolvedWidths(row.totalWidth, false, false);
        const EditorResolvedPanelWidths live =
            liveResizeWidths(layout, row.panel, row.totalWidth, start, row.delta, 1, false, false);
        const std::string label =
            "T " + std::to_string(row.totalWidth) + " delta " + std::to_string(row.delta);
        EXPECT_GE(live.centerWidth, EditorPanelLayout::centerMin - 1e-9) << label;
        // The bounds met in the other tests, 280, 360 and 300, add up to 940. Narrower windows
        // such as 900 and 700 cannot hold all three, so there only the centre's minimum is
        // required.
        if (row.totalWidth >=
            EditorPanelLayout::leftMin + EditorPanelLayout::centerMin + EditorPanelLayout::rightMin) {
            EXPECT_GE(live.leftWidth, EditorPanelLayout::leftMin - 1e-9) << label;
            EXPECT_GE(live.rightWidth, EditorPanelLayout::rightMin - 1e-9) << label;
        }
        EditorPanelLayout committed = layout;
        // Commits into a copy, as a release would. If resolving clamped differently from the live
        // drag, the panels would jump when the mouse is let go.
        committed.setResolvedWidths(row.totalWidth, live.leftWidth, live.rightWidth);
        const EditorResolvedPanelWidths released = committed.resolvedWidths(row.totalWidth, false, false);
        EXPECT_NEAR(released.leftWidth, live.leftWidth, 1e-9) << label;
        EXPECT_NEAR(released.rightWidth, live.rightWidth, 1e-9) << label;
    }
}

TEST(PanelResizeArithmeticTests, LiveWidthsFollowCollapsedPanelsAndLeaveTheLayoutUntouched) {
    const EditorPanelLayout layout = layoutAt(1280);
    // The collapsed left has width 0 and its space belongs to the centre: 940 + 340 = 1280.
    const EditorResolvedPanelWidths start{0, 940, 340};
    const EditorResolvedPanelWidths live =
        liveResizeWidths(layout, EditorChromePanel::inspector, 1280, start, -60, 1, true, false);
    EXPECT_EQ(live.leftWidth, 0);
    EXPECT_EQ(live.rightWidth, 400);
    // The 60 gained by the right comes from the centre alone, because a collapsed left must not be
    // rescaled back into view.
    EXPECT_EQ(live.centerWidth, 880);
    EXPECT_EQ(layout, layoutAt(1280));
}

TEST(PanelResizeArithmeticTests, ABoundlessDragGivesFiniteClampedWidths) {
    const EditorResolvedPanelWidths start{320, 620, 340};
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison, so it can slip through an ordinary clamp; the finite
    // check below catches that.
    for (const double delta : {infinity, -infinity, nan}) {
        for (const EditorChromePanel panel : {EditorChromePanel::leftSidebar, EditorChromePanel::inspector}) {
            const EditorResolvedPanelWidths live =
                liveResizeWidths(layoutAt(1280), panel, 1280, start, delta, 1, false, false);
            EXPECT_TRUE(std::isfinite(live.leftWidth) && std::isfinite(live.rightWidth)) << delta;
            // Within the bounds, or below both minimums where the centre's 360 needs it.
            EXPECT_GT(live.leftWidth, 0);
            EXPECT_LE(live.leftWidth, EditorPanelLayout::leftMax);
            EXPECT_GT(live.rightWidth, 0);
            EXPECT_LE(live.rightWidth, 0.6 * 1280);
            EXPECT_GE(live.centerWidth, EditorPanelLayout::centerMin);
        }
    }
}

TEST(PanelResizeArithmeticTests, PixelRoundingSnapsToDevicePixelsWithHalvesAwayFromZero) {
    struct Row {
        double width;
        double scale;
        double rounded;
    };
    // The width is rounded in device pixels and scaled back: 301.3 at scale 2 is 602.6, then 603,
    // then 301.5. A scale of 0, a negative one or NaN counts as 1, which avoids dividing by zero.
    for (const Row row : {Row{301.3, 2, 301.5}, Row{301.3, 1, 301}, Row{301.5, 1, 302}, Row{-301.5, 1, -302},
                          Row{301.25, 2, 301.5}, Row{301.3, 0, 301}, Row{301.3, -2, 301},
                          Row{301.3, std::numeric_limits<double>::quiet_NaN(), 301}}) {
        EXPECT_EQ(pixelRoundedWidth(row.width, row.scale), row.rounded)
            << row.width << " at scale " << row.scale;
    }
}

} // namespace
} // namespace zentik
