/*
 * Plays a press, move and release through the canvas reducer while pages are selected, then passes
 * the resulting drag to the session and reads the saved project back. The reducer only computes
 * state and an action from the session's document, layout and selection; the document changes when
 * the test hands the committed drag to the session. Each row starts from a newly opened workspace
 * and differs in how pages get selected and which card is pressed.
 */
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makePage;
using test_support::placedNode;

class EditorSessionPageDragTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // "page-a" at 0, 0 holds "card-a" (100, 100, 80 x 60); "page-b" at 1200, 0 holds "card-b" at the same
    // place within it, globally (1300, 100).
    static ZentikProject twoPagesWithCards() {
        DesignDocument document = DesignDocument::empty("0.1");
        // The list's element type is deduced from the first entry, which is why only that one
        // spells out std::tuple.
        for (const auto& [page, card, x] :
             {std::tuple{"page-a", "card-a", 0.0}, {"page-b", "card-b", 1200.0}}) {
            DesignNode pageNode = makePage(page, 1000, 800);
            pageNode.authored.layout.x = x;
            pageNode.authored.layout.y = 0;
            addRootPage(document, pageNode);
            attach(document, NodeID(page), placedNode(card, NodeType::rect, {100, 100, 80, 60}));
        }
        return test_support::projectOf(std::move(document));
    }
};

// Selecting a page (by focus, by stepping, from the pages list) and then dragging one of its nodes moves that
// node alone and saves it; the page never follows the pointer.
TEST_F(EditorSessionPageDragTest, ANodeDraggedUnderASelectedPageMovesAlone) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> selectPages;
        // Global canvas point at the centre of the pressed card: 100 + 40 and 100 + 30 for
        // "card-a", with 1200 more in x for "card-b".
        Point press;
        std::string dragged;
    };
    const std::vector<Row> rows = {
        {"focused page", [](EditorSession& s) { s.focusPage(NodeID("page-a")); }, {140, 130}, "card-a"},
        {"next page",
         [](EditorSession& s) {
             s.focusPage(NodeID("page-a"));
             s.focusNextPage();
         },
         {1340, 130},
         "card-b"},
        {"page with its node",
         [](EditorSession& s) {
             s.select({NodeID("page-a"), NodeID("card-a")});
         },
         {140, 130},
         "card-a"},
        {"two pages from the list",
         [](EditorSession& s) {
             s.select({NodeID("page-a"), NodeID("page-b")});
         },
         {1340, 130},
         "card-b"},
    };
    const CanvasInteractionReducer reducer{4, HitTestOptions{false, false}};
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The running index gives each row a workspace name of its own, so no row reads a project
        // saved by an earlier one.
        const std::unique_ptr<EditorSession> session = openedIn(
            makeSession(), workspaceHolding("w-" + std::to_string(index++), twoPagesWithCards(), "a.zentik"));
        row.selectPages(*session);
        const Point release{row.press.x + 50, row.press.y + 30};

        CanvasInteractionTransition step{CanvasInteractionState::idle(), CanvasInteractionAction::none()};
        for (const CanvasInteractionEvent& event :
             {CanvasInteractionEvent::pointerDown(row.press), CanvasInteractionEvent::pointerMoved(release),
              CanvasInteractionEvent::pointerUp(release)}) {
            // Each call continues from the state the previous one returned, so the events must run
            // in this order. The action is overwritten every time, leaving the one from the
            // release to be inspected.
            step = reducer.reduce(step.state, event, session->document(), session->resolvedLayout(),
                                  session->selection());
        }
        const auto* commit = std::get_if<CanvasInteractionAction::CommitDrag>(&step.action.value);
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_NE(commit, nullptr);
        // The selected pages must not be among the dragged nodes, even in the row that selects a
        // page together with its card.
        EXPECT_EQ(commit->session.draggedNodeIds, std::vector<NodeID>{NodeID(row.dragged)});

        session->moveNodesOnCanvas(commit->session.draggedNodeIds, commit->session.startPointer,
                                   commit->session.currentPointer);
        // The test makes no save call, so the move itself has to leave nothing unsaved.
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject saved = savedProject(*session);
        EXPECT_NO_THROW(saved.document.validateTreeIntegrity());
        const LayoutProperties& moved = saved.document.find(NodeID(row.dragged))->authored.layout;
        // Positions are relative to the page, so both cards go from 100, 100 to 150, 130 although
        // their global x differs by 1200.
        EXPECT_EQ(moved.x, 150);
        EXPECT_EQ(moved.y, 130);
        // Had the page followed the pointer, this would read 1250.
        EXPECT_EQ(saved.document.find(NodeID("page-b"))->authored.layout.x, 1200);
    }
}

} // namespace
} // namespace zentik
