/*
 * Checks the editor state around the canvas: workspace mode, tools, the animation timeline, and
 * the side panels with their widths, tabs and focus. The cases call the session's setters and read
 * the result back, mostly one fresh session per table row. Where a starting state has to be in
 * place without going through those setters, such as a selected comment or a playing timeline,
 * EditorSessionTestAccess puts it there first. Mode and tool depend on each other: choosing a tool
 * is checked against the current mode, and switching modes checks the tools already chosen.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace zentik {
namespace {

class EditorSessionChromeTest : public test_support::EditorSessionFixture {};

TEST_F(EditorSessionChromeTest, AToolTheModeDoesNotOfferGivesSelectAndClearsTheComment) {
    const std::unique_ptr<EditorSession> session = makeSession();
    session->switchWorkspace(EditorWorkspaceMode::prototype);
    // Set after the mode switch, so that only switchTool can be what clears it.
    EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("comment"));
    session->switchTool(EditorTool::rect);
    EXPECT_EQ(session->activeTool(), EditorTool::select);
    // The fallback counts as a real choice of select: it also replaces the last persistent tool
    // instead of leaving the earlier one in place.
    EXPECT_EQ(session->lastPersistentTool(), EditorTool::select);
    EXPECT_EQ(session->selectedCommentId(), std::nullopt);
}

TEST_F(EditorSessionChromeTest, TheCommentToolShowsTheReviewTabInEveryMode) {
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        SCOPED_TRACE(toText(mode));
        const std::unique_ptr<EditorSession> session = makeSession();
        session->switchWorkspace(mode);
        // Choosing a project tab also moves the focus to the project panel, so the focus on the
        // work panel checked below must come from the comment tool. The project tab itself has to
        // stay on files.
        session->setProjectPanelTab(EditorProjectPanelTab::files);
        EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("comment"));
        session->switchTool(EditorTool::comment);
        EXPECT_EQ(session->activeTool(), EditorTool::comment);
        EXPECT_EQ(session->lastPersistentTool(), EditorTool::comment);
        EXPECT_EQ(session->panelLayout().workTab, EditorWorkPanelTab::review);
        EXPECT_EQ(session->panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
        EXPECT_EQ(session->panelLayout().projectTab, EditorProjectPanelTab::files);
        // The comment tool keeps the selected comment, unlike the fallback to select in the test
        // above.
        EXPECT_EQ(session->selectedCommentId(), CommentID("comment"));
    }
}

TEST_F(EditorSessionChromeTest, OnlyPersistentToolsBecomeTheLastPersistentTool) {
    struct Row {
        std::vector<EditorTool> chosen;
        EditorTool active;
        EditorTool lastPersistent;
    };
    // Frame, text and image become active without being remembered. In the third row pan is
    // followed by text and then image, and pan is still the last persistent tool after both.
    const std::vector<Row> rows = {
        {{EditorTool::pan}, EditorTool::pan, EditorTool::pan},
        {{EditorTool::move, EditorTool::frame}, EditorTool::frame, EditorTool::move},
        {{EditorTool::pan, EditorTool::text, EditorTool::image}, EditorTool::image, EditorTool::pan},
        {{EditorTool::comment, EditorTool::select}, EditorTool::select, EditorTool::select},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<EditorSession> session = makeSession();
        // The tools are chosen in order on one session, because the remembered tool depends on the
        // whole sequence and not just on the last choice.
        for (const EditorTool tool : row.chosen) {
            session->switchTool(tool);
        }
        SCOPED_TRACE(toText(row.chosen.back()));
        EXPECT_EQ(session->activeTool(), row.active);
        EXPECT_EQ(session->lastPersistentTool(), row.lastPersistent);
    }
}

TEST_F(EditorSessionChromeTest, SwitchingModesResetsToolsTheModeDoesNotOffer) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // Pan and then frame makes the two values differ: frame is active and pan is remembered.
    // Animate resets the first and keeps the second, which shows that they are checked separately.
    session->switchTool(EditorTool::pan);
    session->switchTool(EditorTool::frame);
    // Set after the tool choices, since choosing a tool can itself clear the selected comment.
    EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("comment"));
    session->switchWorkspace(EditorWorkspaceMode::animate);
    EXPECT_EQ(session->workspaceMode(), EditorWorkspaceMode::animate);
    EXPECT_EQ(session->activeTool(), EditorTool::select);
    EXPECT_EQ(session->lastPersistentTool(), EditorTool::pan);
    // Unlike choosing a tool, a reset by the mode leaves the comment and the work panel alone.
    EXPECT_EQ(session->selectedCommentId(), CommentID("comment"));
    EXPECT_EQ(session->panelLayout().focusedArea, EditorWorkspaceArea::editorStage);

    // This time nothing earlier survives: in prototype the remembered tool is select as well,
    // whereas the switch to animate still kept pan.
    session->switchTool(EditorTool::move);
    session->switchWorkspace(EditorWorkspaceMode::prototype);
    EXPECT_EQ(session->activeTool(), EditorTool::select);
    EXPECT_EQ(session->lastPersistentTool(), EditorTool::select);
}

// Serves both as the state put into the session and as the expected result, so the page id is the
// only part that varies. The time, animation and easing are set to recognisable values so that a
// mode switch that drops one of them fails the comparison.
AnimationTimelineState playingTimeline(std::optional<NodeID> pageId) {
    AnimationTimelineState timeline;
    timeline.scrubTime = 1.5;
    timeline.isPlaying = true;
    timeline.selectedAnimationId = AnimationID("fade-in");
    timeline.activePageId = std::move(pageId);
    timeline.previewEasing = AnimationEasing::easeIn();
    return timeline;
}

TEST_F(EditorSessionChromeTest, TheTimelineFollowsTheMode) {
    struct Row {
        EditorWorkspaceMode mode;
        AnimationTimelineState expected;
    };
    // Leaving the animation stops playback and rewinds to 0, but the selected animation, the
    // easing and even the page "elsewhere" must stay as they were.
    AnimationTimelineState stopped = playingTimeline(NodeID("elsewhere"));
    stopped.isPlaying = false;
    stopped.scrubTime = 0;
    const std::vector<Row> rows = {
        {EditorWorkspaceMode::design, stopped},
        {EditorWorkspaceMode::prototype, stopped},
        // Animate shows the active page and keeps playing where it was.
        {EditorWorkspaceMode::animate, playingTimeline(NodeID("poster"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toText(row.mode));
        const std::unique_ptr<EditorSession> session = makeSession();
        // The timeline starts on a page other than the session's active one, so "poster" in the
        // animate row can only appear if the switch replaces it.
        EditorSessionTestAccess::setAnimationTimeline(*session, playingTimeline(NodeID("elsewhere")));
        session->switchWorkspace(row.mode);
        EXPECT_EQ(session->animationTimeline(), row.expected);
    }
}

TEST_F(EditorSessionChromeTest, PanelWidthsAreClampedAndGiveTheirRatios) {
    struct Row {
        EditorChromePanel panel;
        double width;
        double storedWidth;
        double ratio;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The left sidebar is held between 280 and 420 and the inspector between 300 and 768; NaN
    // gives the inspector its minimum. The ratio is the stored width over 1280, after clamping: a
    // request for 100 is stored as 280, and 280 / 1280 is 0.21875.
    const std::vector<Row> rows = {
        {EditorChromePanel::inspector, 1000, 768, 0.6},
        {EditorChromePanel::leftSidebar, 100, 280, 0.21875},
        {EditorChromePanel::leftSidebar, 400, 400, 0.3125},
        {EditorChromePanel::leftSidebar, 1000, 420, 0.328125},
        {EditorChromePanel::inspector, 10, 300, 0.234375},
        {EditorChromePanel::inspector, nan, 300, 0.234375},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(toText(row.panel)) + " " + std::to_string(row.width));
        const std::unique_ptr<EditorSession> session = makeSession();
        session->setPanelWidth(row.panel, row.width);
        EXPECT_EQ(session->panelWidth(row.panel), row.storedWidth);
        const EditorPanelLayout& layout = session->panelLayout();
        // Setting one panel must leave the other at its starting width, 320 on the left and 340 on
        // the right.
        if (row.panel == EditorChromePanel::leftSidebar) {
            EXPECT_EQ(layout.leftWidth, row.storedWidth);
            EXPECT_EQ(layout.leftRatio, row.ratio);
            EXPECT_EQ(layout.rightWidth, 340);
        } else {
            EXPECT_EQ(layout.rightWidth, row.storedWidth);
            EXPECT_EQ(layout.rightRatio, row.ratio);
            EXPECT_EQ(layout.leftWidth, 320);
        }
    }
}

TEST_F(EditorSessionChromeTest, PanelRatiosAreClampedTogetherAndGiveClampedWidths) {
    struct Row {
        double left;
        double right;
        double leftRatio;
        double rightRatio;
        double leftWidth;
        double rightWidth;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Together the ratios may reach 0.92 at most, and a larger sum is scaled down in proportion:
    // 0.6 and 0.6 add up to 1.2, so each becomes 0.46. Widths are the ratio times 1280 and then
    // clamped: 0.46 gives 588.8, which the right panel keeps and the left cuts to 420. A negative
    // or NaN ratio counts as 0, which gives the left panel its minimum of 280.
    const std::vector<Row> rows = {
        // 0.6 · 0.92 / 1.2 is not 0.46 in binary, hence the tolerance.
        {0.6, 0.6, 0.46, 0.46, 420, 588.8},
        {-1, 2, 0, 0.92, 280, 768},
        // The ratio is kept although the width is clamped.
        {0.1, 0.3, 0.1, 0.3, 280, 384},
        {nan, 0.3, 0, 0.3, 280, 384},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.left) + ", " + std::to_string(row.right));
        const std::unique_ptr<EditorSession> session = makeSession();
        session->setPanelRatios(row.left, row.right);
        const EditorPanelLayout& layout = session->panelLayout();
        // Unlike setPanelWidth, a clamped width is not turned back into a ratio here: the first
        // row keeps 0.46 although 420 / 1280 would be 0.328125.
        EXPECT_NEAR(layout.leftRatio, row.leftRatio, 1e-9);
        EXPECT_NEAR(layout.rightRatio, row.rightRatio, 1e-9);
        EXPECT_NEAR(layout.leftWidth, row.leftWidth, 1e-9);
        EXPECT_NEAR(layout.rightWidth, row.rightWidth, 1e-9);
    }
}

TEST_F(EditorSessionChromeTest, CollapsingPanels) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // Both panels start expanded, so a single toggle collapses the left one and leaves the
    // inspector alone.
    session->togglePanel(EditorChromePanel::leftSidebar);
    EXPECT_TRUE(session->isPanelCollapsed(EditorChromePanel::leftSidebar));
    EXPECT_FALSE(session->isPanelCollapsed(EditorChromePanel::inspector));
    // The second argument is the collapsed state: true collapses the panel and false, further
    // down, expands it again.
    session->setPanel(EditorChromePanel::inspector, true);
    EXPECT_EQ(session->collapsedPanels(),
              (std::set<EditorChromePanel>{EditorChromePanel::leftSidebar, EditorChromePanel::inspector}));
    // Two toggles cancel out, so the set must be the same as before them.
    session->togglePanel(EditorChromePanel::inspector);
    session->togglePanel(EditorChromePanel::inspector);
    EXPECT_EQ(session->collapsedPanels(),
              (std::set<EditorChromePanel>{EditorChromePanel::leftSidebar, EditorChromePanel::inspector}));
    session->setPanel(EditorChromePanel::leftSidebar, false);
    EXPECT_EQ(session->collapsedPanels(), std::set<EditorChromePanel>{EditorChromePanel::inspector});
}

TEST_F(EditorSessionChromeTest, ResolvedWidthsFollowTheCollapsedPanels) {
    struct Row {
        std::set<EditorChromePanel> collapsed;
        EditorResolvedPanelWidths widths;
    };
    // The widths stand in the order left, centre, right and add up to 1280. A collapsed panel
    // counts as 0 and its space goes to the centre, not to the other panel: without the left
    // sidebar the centre is 1280 - 340 = 940.
    const std::vector<Row> rows = {
        {{}, {320, 620, 340}},
        {{EditorChromePanel::leftSidebar}, {0, 940, 340}},
        {{EditorChromePanel::inspector}, {320, 960, 0}},
        {{EditorChromePanel::leftSidebar, EditorChromePanel::inspector}, {0, 1280, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.collapsed.size());
        const std::unique_ptr<EditorSession> session = makeSession();
        for (const EditorChromePanel panel : row.collapsed) {
            // The starting widths of 320 and 340 are not touched; collapsing only changes how they
            // are resolved.
            session->setPanel(panel, true);
        }
        EXPECT_EQ(session->resolvedPanelWidths(1280), row.widths);
    }
}

TEST_F(EditorSessionChromeTest, ADividerDragKeepsItsWidths) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // The first argument is the total width the drag took place in, and the ratios are taken from
    // it: 400 / 1600 is 0.25 and 500 / 1600 is 0.3125. Dividing by the 1280 that setPanelWidth
    // uses would give 0.3125 on the left instead.
    session->setResolvedPanelWidths(1600, 400, 500);
    const EditorPanelLayout& layout = session->panelLayout();
    EXPECT_EQ(layout.leftWidth, 400);
    EXPECT_EQ(layout.rightWidth, 500);
    EXPECT_EQ(layout.leftRatio, 0.25);
    EXPECT_EQ(layout.rightRatio, 0.3125);
    // Resolving at the same total must give back the dragged widths, with the rest, 1600 - 400 -
    // 500 = 700, in the centre; otherwise the divider would jump after the drag.
    EXPECT_EQ(session->resolvedPanelWidths(1600), (EditorResolvedPanelWidths{400, 700, 500}));
}

TEST_F(EditorSessionChromeTest, TabsFocusTheirPanelAndFocusLeavesTheTabs) {
    const std::unique_ptr<EditorSession> session = makeSession();
    session->setProjectPanelTab(EditorProjectPanelTab::files);
    EXPECT_EQ(session->panelLayout().projectTab, EditorProjectPanelTab::files);
    EXPECT_EQ(session->panelLayout().focusedArea, EditorWorkspaceArea::projectPanel);
    // The second tab choice moves the focus from the project panel to the work panel, so the focus
    // follows the latest choice.
    session->setWorkPanelTab(EditorWorkPanelTab::terminal);
    EXPECT_EQ(session->panelLayout().workTab, EditorWorkPanelTab::terminal);
    EXPECT_EQ(session->panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
    // Moving the focus alone works one way only: both tabs chosen above must still be in place.
    session->focusWorkspaceArea(EditorWorkspaceArea::editorStage);
    EXPECT_EQ(session->panelLayout().projectTab, EditorProjectPanelTab::files);
    EXPECT_EQ(session->panelLayout().workTab, EditorWorkPanelTab::terminal);
    EXPECT_EQ(session->panelLayout().focusedArea, EditorWorkspaceArea::editorStage);
}

} // namespace
} // namespace zentik
