/*
 * Checks how the state of the two side panels turns into the widths of the window's three columns.
 * The collapsed set and the stored widths are separate parts of the chrome state: one answers
 * whether a panel shows, the other how wide it is set. The resolved widths combine both with the
 * window width.
 */
#include "DuzaziDurOred/Session/Rules/ChromePanelQueries.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The default layout (320 and 340 wide at a 1280-wide window) with the given panels collapsed.
EditorState stateWithCollapsed(std::set<EditorChromePanel> collapsed) {
    EditorState state;
    state.chrome.collapsedPanels = std::move(collapsed);
    return state;
}

TEST(ChromePanelQueriesTest, EachPanelAnswersForItself) {
    const EditorState state = stateWithCollapsed({EditorChromePanel::inspector});
    EXPECT_FALSE(isPanelCollapsed(state, EditorChromePanel::leftSidebar));
    EXPECT_TRUE(isPanelCollapsed(state, EditorChromePanel::inspector));

    EditorState resized;
    // The stored width is kept per panel, so setting the left one to 400 must leave the inspector
    // at its default 340.
    resized.chrome.panelLayout.setWidth(EditorChromePanel::leftSidebar, 400);
    EXPECT_EQ(panelWidth(resized, EditorChromePanel::leftSidebar), 400);
    EXPECT_EQ(panelWidth(resized, EditorChromePanel::inspector), 340);
}

TEST(ChromePanelQueriesTest, ResolvedWidthsLeaveACollapsedPanelAtZero) {
    struct Row {
        std::string name;
        std::set<EditorChromePanel> collapsed;
        EditorResolvedPanelWidths expected;
    };
    // Each expected row adds up to the 1280 window. With both panels shown the center gets 1280 -
    // 320 - 340 = 620, and a collapsed panel hands its whole width to the center, so hiding the
    // left one gives 620 + 320 = 940.
    const std::vector<Row> rows = {
        {"both shown", {}, {320, 620, 340}},
        {"left collapsed", {EditorChromePanel::leftSidebar}, {0, 940, 340}},
        {"inspector collapsed", {EditorChromePanel::inspector}, {320, 960, 0}},
        {"both collapsed", {EditorChromePanel::leftSidebar, EditorChromePanel::inspector}, {0, 1280, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EditorResolvedPanelWidths widths = resolvedPanelWidths(stateWithCollapsed(row.collapsed), 1280);
        EXPECT_EQ(widths.leftWidth, row.expected.leftWidth);
        EXPECT_EQ(widths.centerWidth, row.expected.centerWidth);
        EXPECT_EQ(widths.rightWidth, row.expected.rightWidth);
    }
}

} // namespace
} // namespace zentik
