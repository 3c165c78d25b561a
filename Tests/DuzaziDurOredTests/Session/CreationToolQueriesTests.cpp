/*
 * Checks the rules around tools that create things: the options a tool draws with, the tool that
 * becomes active after a creation, and the anchor a comment gesture yields. The first two depend
 * on the chrome state alone. The anchor also needs a document with a resolved layout, since a
 * click has to find the node beneath it. An empty answer means "no change of tool" in the one case
 * and "no comment" in the other.
 */
#include "DuzaziDurOred/Session/Rules/CreationToolQueries.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace zentik {
namespace {

TEST(CreationToolQueriesTest, AToolCreatesWithItsStoredOptionsElseItsDefaultElseTheRectangles) {
    EditorChrome chrome;
    EditorCreationOptions thick = EditorCreationOptions::defaultRectangle();
    // The unusual stroke width sets the stored options apart from the default rectangle's, so the
    // ellipse can pass only by reading what was stored.
    thick.strokeWidth = 7;
    chrome.creationOptionsByTool.insert_or_assign(EditorTool::ellipse, thick);

    EXPECT_EQ(creationOptions(chrome, EditorTool::ellipse), thick);
    EXPECT_EQ(creationOptions(chrome, EditorTool::frame), EditorCreationOptions::defaultFrame());
    EXPECT_EQ(creationOptions(chrome, EditorTool::text), EditorCreationOptions::defaultText());
    EXPECT_EQ(creationOptions(chrome, EditorTool::select), EditorCreationOptions::defaultRectangle());
    EXPECT_EQ(defaultCreationOptionsByTool().size(), 5U);
}

TEST(CreationToolQueriesTest, AOneShotToolGivesWayToTheLastPersistentToolTheModeOffers) {
    // The first tool in a row is the one remembered, the second the one just used. The remembered
    // tool comes back only if it is persistent and the mode offers it, otherwise select takes
    // over. No value is expected when the used tool is itself persistent, as it then simply stays
    // active.
    const struct {
        const char* name;
        EditorWorkspaceMode mode;
        EditorTool lastPersistent;
        EditorTool used;
        std::optional<EditorTool> expected;
    } rows[] = {
        {"back to the hand", EditorWorkspaceMode::design, EditorTool::pan, EditorTool::rect, EditorTool::pan},
        {"back to the comment tool", EditorWorkspaceMode::design, EditorTool::comment, EditorTool::image,
         EditorTool::comment},
        {"a tool the mode does not offer", EditorWorkspaceMode::prototype, EditorTool::move, EditorTool::rect,
         EditorTool::select},
        {"a one-shot tool is never returned to", EditorWorkspaceMode::design, EditorTool::ellipse,
         EditorTool::rect, EditorTool::select},
        {"a persistent tool stays", EditorWorkspaceMode::design, EditorTool::pan, EditorTool::comment,
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorChrome chrome;
        chrome.workspaceMode = row.mode;
        chrome.lastPersistentTool = row.lastPersistent;
        EXPECT_EQ(toolAfterOneShotCreation(chrome, row.used), row.expected);
    }
}

// The page "page-1" (1000 x 800) holds the frame "box" at (100, 500, 300 x 200), laid out; the comment tool
// is active.
EditorState commentToolState() {
    EditorState state;
    DesignDocument& document = state.view.document;
    test_support::addRootPage(document, test_support::makePage("page-1", 1000, 800));
    test_support::attach(document, NodeID("page-1"),
                         test_support::placedContainer("box", NodeType::frame, LayoutDirection::freeform,
                                                       {100, 500, 300, 200}));
    // The layout is computed after the box is attached, so that the box has a resolved frame; a
    // node attached later would not be in it.
    state.view.resolvedLayout = LayoutEngine().layout(document, {1000, 800});
    state.chrome.activeTool = EditorTool::comment;
    return state;
}

TEST(CreationToolQueriesTest, TheCommentToolPinsWhereTheGesturePoints) {
    // Each huge value is finite, but the distance from -huge to huge overflows to infinity, so no
    // rectangle can span the two points.
    constexpr double huge = std::numeric_limits<double>::max();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    // The box covers x 100 to 400 and y 500 to 700. A click at (150, 550) lands on it, and the
    // slip of 2 and 1 to (152, 551) still counts as a click, pinned where it began, in page
    // coordinates. A drag from (350, 130) to (300, 100) runs up and to the left, so the rectangle
    // starts at the smaller coordinates and measures 50 by 30.
    const struct {
        const char* name;
        EditorTool tool;
        Point from;
        Point to;
        std::optional<CommentAnchor> expected;
    } rows[] = {
        {"click on empty canvas",
         EditorTool::comment,
         {300, 100},
         {300, 100},
         CommentAnchor::point({300, 100})},
        {"click on a node",
         EditorTool::comment,
         {150, 550},
         {152, 551},
         CommentAnchor::pointOnNode({150, 550}, NodeID("box"))},
        {"drag on empty canvas",
         EditorTool::comment,
         {350, 130},
         {300, 100},
         CommentAnchor::rect({300, 100, 50, 30})},
        {"another tool", EditorTool::rect, {300, 100}, {300, 100}, std::nullopt},
        {"a point that is no number", EditorTool::comment, {notANumber, 100}, {300, 100}, std::nullopt},
        {"points too far apart to span", EditorTool::comment, {-huge, 0}, {huge, 0}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = commentToolState();
        // This replaces the comment tool the helper made active, which matters for the row where
        // another tool must yield no anchor.
        state.chrome.activeTool = row.tool;
        EXPECT_EQ(commentToolAnchor(state, row.from, row.to), row.expected);
    }
}

} // namespace
} // namespace zentik
