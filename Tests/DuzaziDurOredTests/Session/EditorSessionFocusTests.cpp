/*
 * Checks how selecting nodes, selecting comments and stepping through pages move the focus of an
 * editor session, and which edits a selection permits. The focus is spread over the selected
 * nodes, the selected comment, the active page and a timeline with its own page, scrub time,
 * preview easing and selected animation. A test puts a document of three pages into a session,
 * overwrites some of that state through EditorSessionTestAccess, runs an operation and reads the
 * state back. The order matters: state is overwritten after loading and after any preparing
 * select, because a select changes the page and the timeline itself.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::idTexts;
using test_support::makeAnimation;
using test_support::makeLink;
using test_support::oneFlow;
using test_support::projectOf;
using test_support::threePages;

// Returns an optional so that the result compares directly with activePageId() and can stand
// beside an empty optional in one braced list, whose elements must share a type.
std::optional<NodeID> page(const char* id) {
    return NodeID(id);
}

class EditorSessionFocusTest : public test_support::EditorSessionFixture {
  protected:
    // Takes the project by value and moves it into the session. The tests rely on the state this
    // leaves: no node selected and p1, the first page, as the page to step from.
    std::unique_ptr<EditorSession> loaded(ZentikProject project) {
        std::unique_ptr<EditorSession> session = makeSession();
        session->load(std::move(project));
        return session;
    }
};

// Every row starts from the same state, so its expected values read as differences from comment
// c-point, timeline page p1, scrub time 2 and a set easing. Selecting nodes drops the comment and
// the easing but keeps the scrub time. Moving to a listed page keeps the comment, clears the
// easing and puts the scrub time back to 0.
TEST_F(EditorSessionFocusTest, EachOperationMovesTheFocusAsTheTableSays) {
    struct Row {
        std::string operation;
        std::function<void(EditorSession&)> run;
        std::optional<CommentID> commentId;
        std::vector<std::string> selection;
        std::optional<NodeID> activePageId;
        // Held apart from activePageId because the two can differ: selecting comment c-node shows
        // p2 while the timeline stays on p1.
        std::optional<NodeID> timelinePage;
        double scrubTime;
        // True when the row expects the preview easing set before the operation to be gone, false
        // when it must survive.
        bool easingCleared;
    };
    // Selecting nothing keeps page p1 rather than leaving the session without a page. Focusing r3,
    // a node that is not in the page list, leaves page, timeline and comment as they were.
    const std::vector<Row> rows = {
        {"select an id",
         [](EditorSession& s) { s.select(std::optional(NodeID("r3"))); },
         std::nullopt,
         {"r3"},
         page("p2"),
         page("p2"),
         2,
         true},
        {"select no id",
         [](EditorSession& s) { s.select(std::optional<NodeID>()); },
         std::nullopt,
         {},
         page("p1"),
         page("p1"),
         2,
         true},
        {"select a list",
         [](EditorSession& s) {
             // The repeated r3 is dropped and its first place counts, so the selection reads r3,
             // r1. The page is p2, where r3 lies, although r1 lies on p1.
             s.select(std::vector<NodeID>{"r3", "r1", "r3"});
         },
         std::nullopt,
         {"r3", "r1"},
         page("p2"),
         page("p2"),
         2,
         true},
        {"select an empty list",
         [](EditorSession& s) { s.select(std::vector<NodeID>{}); },
         std::nullopt,
         {},
         page("p1"),
         page("p1"),
         2,
         true},
        {"toggle",
         [](EditorSession& s) { s.toggleSelection(NodeID("r3")); },
         std::nullopt,
         {"r3"},
         page("p2"),
         page("p2"),
         2,
         true},
        {"select a comment",
         [](EditorSession& s) { s.selectComment(CommentID("c-node")); },
         CommentID("c-node"),
         {"r3"},
         page("p2"),
         page("p1"),
         2,
         false},
        {"focus a page",
         [](EditorSession& s) { s.focusPage(NodeID("p3")); },
         CommentID("c-point"),
         {"p3"},
         page("p3"),
         page("p3"),
         0,
         true},
        {"focus an unlisted id",
         [](EditorSession& s) { s.focusPage(NodeID("r3")); },
         CommentID("c-point"),
         {},
         page("p1"),
         page("p1"),
         2,
         false},
        {"next page",
         [](EditorSession& s) { s.focusNextPage(); },
         CommentID("c-point"),
         {"p2"},
         page("p2"),
         page("p2"),
         0,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // A new session per row keeps the focus left by one operation out of the start of the
        // next.
        const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
        // The values differ from what the operations write, so a change shows: scrub time 2
        // against the reset to 0, page p1 against p2 or p3.
        EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("c-point"));
        EditorSessionTestAccess::setAnimationTimeline(
            *session, AnimationTimelineState{.scrubTime = 2,
                                             .activePageId = NodeID("p1"),
                                             .previewEasing = AnimationEasing::easeIn()});
        row.run(*session);
        EXPECT_EQ(session->selectedCommentId(), row.commentId);
        EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), row.selection);
        EXPECT_EQ(session->activePageId(), row.activePageId);
        EXPECT_EQ(session->animationTimeline().activePageId, row.timelinePage);
        EXPECT_EQ(session->animationTimeline().scrubTime, row.scrubTime);
        EXPECT_EQ(!session->animationTimeline().previewEasing.has_value(), row.easingCleared);
    }
}

TEST_F(EditorSessionFocusTest, PagesFollowTheFirstIdAndTheToggledId) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    // r1 lies on p1, r3 on p2: the first id decides, not the primary one.
    session->select(std::vector<NodeID>{"r1", "r3"});
    EXPECT_EQ(session->activePageId(), page("p1"));
    // Toggling r3 off still shows its page.
    session->toggleSelection(NodeID("r3"));
    // Toggling a selected id removes it and keeps the others, so r1, r3 becomes r1. The page still
    // moves to p2, which then holds no selected node.
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"r1"});
    EXPECT_EQ(session->activePageId(), page("p2"));
    // An id naming no node stays selected and keeps the page.
    session->select(std::optional(NodeID("ghost")));
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"ghost"});
    // Being on p2 at this point tells keeping the page apart from falling back to the first one,
    // p1.
    EXPECT_EQ(session->activePageId(), page("p2"));
}

// Steps stop instead of wrapping around: previous on p1 stays on p1 and next on p3 stays on p3.
// The last step back lands on p2, so the stopped step did not move the position past p3.
TEST_F(EditorSessionFocusTest, PageStepsStopAtTheEnds) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    session->focusPreviousPage();
    EXPECT_EQ(session->activePageId(), page("p1"));
    session->focusPage(NodeID("p3"));
    session->focusNextPage();
    EXPECT_EQ(session->activePageId(), page("p3"));
    session->focusPreviousPage();
    EXPECT_EQ(session->activePageId(), page("p2"));
}

// Node r1 is not a page and the empty optional names nothing. Both count as standing on the first
// page, so next leads to p2 and not to p1.
TEST_F(EditorSessionFocusTest, AnUnlistedActivePageStepsFromTheFirst) {
    for (const std::optional<NodeID>& unlisted : {page("r1"), std::optional<NodeID>()}) {
        const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
        // Written directly because focusPage leaves the page unchanged for an unlisted id, as the
        // table test shows.
        EditorSessionTestAccess::setActivePageId(*session, unlisted);
        session->focusNextPage();
        EXPECT_EQ(session->activePageId(), page("p2"));
    }
}

TEST_F(EditorSessionFocusTest, APageStepWithoutPagesClearsSelectionAndPageOnly) {
    DesignDocument noPages = threePages();
    // This empties the page list but leaves the nodes in the document, so r1 can still be selected
    // and the step has a selection to clear.
    noPages.pages.clear();
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(noPages));
    session->select(std::optional(NodeID("r1")));
    const AnimationTimelineState timeline{
        .scrubTime = 2, .activePageId = NodeID("p1"), .previewEasing = AnimationEasing::easeIn()};
    // Set after the select, which would have cleared the easing. The state is compared as a whole
    // below, so the step may not alter a single timeline field.
    EditorSessionTestAccess::setAnimationTimeline(*session, timeline);
    session->focusNextPage();
    EXPECT_TRUE(session->selection().isEmpty());
    EXPECT_EQ(session->activePageId(), std::nullopt);
    EXPECT_EQ(session->animationTimeline(), timeline);
}

TEST_F(EditorSessionFocusTest, SelectingACommentSwitchesToTheCommentTool) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    // Gives the comment a selection to clear. Comment c-node selects r3 in the table test, whereas
    // c-point leaves no node selected.
    session->select(std::optional(NodeID("r1")));
    session->selectComment(CommentID("c-point"));
    EXPECT_EQ(session->activeTool(), EditorTool::comment);
    EXPECT_TRUE(session->isCommentModeActive());
    EXPECT_EQ(session->panelLayout().workTab, EditorWorkPanelTab::review);
    EXPECT_EQ(session->selectedCommentId(), CommentID("c-point"));
    EXPECT_TRUE(session->selection().isEmpty());

    // A comment that does not exist only clears the selected comment.
    session->select(std::optional(NodeID("r1")));
    EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("c-point"));
    // A tool other than the comment tool, so the check below can tell whether the failed lookup
    // switched tools.
    session->switchTool(EditorTool::rect);
    // Set after the tool switch, so that the lookup starts with a selected comment to clear,
    // whatever the switch did to it.
    EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("c-point"));
    session->selectComment(CommentID("missing"));
    EXPECT_EQ(session->selectedCommentId(), std::nullopt);
    EXPECT_EQ(session->activeTool(), EditorTool::rect);
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"r1"});
}

// The rules apply in order. A page as the primary node, which is the last id selected, gives no
// animation. Otherwise the current animation stays while its target is selected, and failing that
// the primary node's first animation is taken.
TEST_F(EditorSessionFocusTest, TheSelectedAnimationFollowsTheSelection) {
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {makeAnimation("a-r1", "r1"), makeAnimation("a-r2", "r2"),
                                        makeAnimation("a-r2b", "r2")}));
    const auto selectedId = [&session]() { return session->animationTimeline().selectedAnimationId; };
    session->select(std::optional(NodeID("r2")));
    // Two animations target r2, and a-r2 stands before a-r2b in the project, so it is the one
    // chosen.
    ASSERT_EQ(selectedId(), AnimationID("a-r2"));
    EditorSessionTestAccess::setAnimationTimeline(
        *session,
        AnimationTimelineState{.selectedAnimationId = AnimationID("a-r2b"), .activePageId = NodeID("p1")});
    // Its target still selected, on the active page: kept.
    session->select(std::vector<NodeID>{"r2", "r1"});
    // The primary node is r1, whose own animation is a-r1. Keeping a-r2b shows that a target which
    // is still selected goes before the choice by primary node.
    EXPECT_EQ(selectedId(), AnimationID("a-r2b"));
    // Another node alone: its first animation on the active page, or none.
    session->select(std::optional(NodeID("r1")));
    EXPECT_EQ(selectedId(), AnimationID("a-r1"));
    session->select(std::optional(NodeID("f1")));
    EXPECT_EQ(selectedId(), std::nullopt);
    // A page as the primary node selects no animation.
    session->select(std::optional(NodeID("r1")));
    session->select(std::vector<NodeID>{"r1", "p1"});
    // Animation a-r1 was current and its target r1 is still selected, yet the page in last place
    // overrides the rule that would keep it.
    EXPECT_EQ(selectedId(), std::nullopt);
}

// A page can be deleted when another page remains and no flow, link or animation depends on it or
// on a node below it. Each refused row breaks one of these conditions.
TEST_F(EditorSessionFocusTest, CanDeletePage) {
    struct Row {
        std::string name;
        std::string pageId;
        bool onePageOnly;
        std::vector<DesignAnimation> animations;
        PrototypeStore prototypes;
        bool lockPage;
        bool expected;
    };
    // Node r3 lies on p2, so the link from r3 and the animation on r3 refuse p2 because of a
    // child. In the last row the link and the animation touch r1 and p3 instead, and the lock by
    // itself does not refuse the page.
    const std::vector<Row> rows = {
        {"the only page", "p1", true, {}, {}, false, false},
        {"a flow starts on it", "p2", false, {}, oneFlow("p2", {}), false, false},
        {"a link leads to it", "p2", false, {}, oneFlow("p1", {makeLink("l", "r1", "p2")}), false, false},
        {"a link leaves its subtree",
         "p2",
         false,
         {},
         oneFlow("p1", {makeLink("l", "r3", "p1")}),
         false,
         false},
        {"an animation targets its subtree", "p2", false, {makeAnimation("a", "r3")}, {}, false, false},
        {"not a page", "r3", false, {}, {}, false, false},
        {"a locked page nothing needs",
         "p2",
         false,
         {makeAnimation("a", "r1")},
         oneFlow("p1", {makeLink("l", "r1", "p3")}),
         true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignDocument document = threePages();
        if (row.onePageOnly) {
            // Replaces the three pages by a document holding p1 alone. Nothing else depends on p1
            // in that row, so being the last page is what refuses it.
            document = DesignDocument::empty("0.1");
            test_support::addRootPage(document, test_support::makePage("p1"));
        }
        if (row.lockPage) {
            document.nodesById.update(NodeID(row.pageId),
                                      [](DesignNode& node) { node.authored.isLocked = true; });
        }
        const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
        // The bootstrap received the document alone; the animations and prototypes of the row
        // reach the session here.
        session->load(projectOf(document, row.animations, row.prototypes));
        EXPECT_EQ(session->canDeletePage(NodeID(row.pageId)), row.expected);
    }
}

// The three permissions follow different rules. Deleting needs at least one deletable id in the
// selection. Reordering is refused for pages and for a locked rectangle, and batch editing is
// refused for pages but not for a locked rectangle.
TEST_F(EditorSessionFocusTest, SelectionPermissions) {
    DesignDocument document = threePages();
    test_support::attach(document, NodeID("p2"), test_support::makeNode("locked", NodeType::rect));
    // The frame is not a link source itself; its child button is. That is enough to refuse
    // deleting the frame.
    test_support::attach(document, NodeID("p2"), test_support::makeNode("f-link", NodeType::frame));
    test_support::attach(document, NodeID("f-link"), test_support::makeNode("button", NodeType::rect));
    test_support::attach(document, NodeID("p2"), test_support::makeNode("plain", NodeType::rect));
    // The lock works differently on the two: it refuses deleting the rectangle, while the page p3
    // stays deletable.
    for (const char* id : {"locked", "p3"}) {
        document.nodesById.update(NodeID(id), [](DesignNode& node) { node.authored.isLocked = true; });
    }
    const std::unique_ptr<EditorSession> session = loaded(
        projectOf(document, {makeAnimation("a", "r1")}, oneFlow("p1", {makeLink("l", "button", "p1")})));
    struct Row {
        std::vector<NodeID> selection;
        bool canDelete;
        bool canReorder;
        bool canBatchEdit;
    };
    // Page p1 is needed because the flow starts there and the link leads to it, page p2 because
    // the link source button lies below it. With neither deletable, selecting both is refused.
    const std::vector<Row> rows = {
        {{"p3"}, true, false, false},            // a locked page nothing needs
        {{"locked"}, false, false, true},        // a locked rectangle
        {{"r1"}, false, true, true},             // an animation targets it
        {{"f-link"}, false, true, true},         // holds a link source
        {{"r1", "plain"}, true, true, true},     // a deletable id after one that is not
        {{"f-link", "plain"}, true, true, true}, //
        {{"p1", "p2"}, false, false, false},     // pages others depend on
        {{"ghost", "locked"}, false, false, true},
    };
    for (const Row& row : rows) {
        // The rows have no name, so the selected ids identify a failing one.
        SCOPED_TRACE(testing::PrintToString(idTexts(row.selection)));
        session->select(row.selection);
        EXPECT_EQ(session->canDeleteSelection(), row.canDelete);
        EXPECT_EQ(session->canReorderSelection(), row.canReorder);
        EXPECT_EQ(session->canBatchEditSelection(), row.canBatchEdit);
    }
    // The selected node is looked up from the last id alone. With ghost last there is none, and r2
    // is not taken in its place; with r2 last, the unknown id before it does not matter.
    session->select(std::vector<NodeID>{"r2", "ghost"});
    EXPECT_EQ(session->selectedNode(), std::nullopt);
    session->select(std::vector<NodeID>{"ghost", "r2"});
    EXPECT_EQ(session->selectedNode()->id, NodeID("r2"));
}

} // namespace
} // namespace zentik
