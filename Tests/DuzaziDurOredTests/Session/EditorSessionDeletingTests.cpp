/*
 * Checks what deleting does to the document, the undo history, the selection, the active page and
 * the saved file. The tests share one fixture project, save where a bare set of pages is enough;
 * its animations and its link hold some nodes in place while others are free to go. The first
 * group works on sessions filled in memory, the second opens the project from a workspace, so that
 * the autosave after a deletion runs and can be made to fail. Where the rows of a table delete
 * something, each row gets a new session, since a deletion would change what the next row finds.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Error.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::idTexts;
using test_support::makeAnimation;
using test_support::makeLink;
using test_support::makeNode;
using test_support::makePage;
using test_support::oneFlow;
using test_support::projectOf;
using Access = EditorSessionTestAccess;

DesignNode deletingLocked(DesignNode node) {
    node.authored.isLocked = true;
    return node;
}

// p1 > frame > card > text; p1 > locked-frame (locked) > inner; p1 > rect; p1 > locked-rect (locked);
// p2 > other; p3 > target (animated), linked (a link's source), holder > animated-child (animated).
DesignDocument deletingDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    for (const char* page : {"p1", "p2", "p3"}) {
        addRootPage(document, makePage(page));
    }
    // The attach order is the sibling order the tests compare: under p1 it gives frame,
    // locked-frame, rect, locked-rect.
    attach(document, NodeID("p1"), makeNode("frame", NodeType::frame));
    attach(document, NodeID("frame"), makeNode("card", NodeType::card));
    attach(document, NodeID("card"), makeNode("text", NodeType::text));
    attach(document, NodeID("p1"), deletingLocked(makeNode("locked-frame", NodeType::frame)));
    attach(document, NodeID("locked-frame"), makeNode("inner", NodeType::rect));
    attach(document, NodeID("p1"), makeNode("rect", NodeType::rect));
    attach(document, NodeID("p1"), deletingLocked(makeNode("locked-rect", NodeType::rect)));
    attach(document, NodeID("p2"), makeNode("other", NodeType::rect));
    attach(document, NodeID("p3"), makeNode("target", NodeType::rect));
    attach(document, NodeID("p3"), makeNode("linked", NodeType::button));
    attach(document, NodeID("p3"), makeNode("holder", NodeType::frame));
    attach(document, NodeID("holder"), makeNode("animated-child", NodeType::rect));
    return document;
}

// The animations hold target and animated-child, and with them holder and p3 above them; the flow
// starts at p1 and its link runs from linked to p1. That leaves p2 as the one page that can be
// deleted.
ZentikProject deletingProject() {
    ZentikProject project =
        projectOf(deletingDocument(),
                  {makeAnimation("fade-target", "target"), makeAnimation("fade-child", "animated-child")},
                  oneFlow("p1", {makeLink("to-p1", "linked", "p1")}));
    project.schemaVersion = "0.1";
    return project;
}

class EditorSessionDeletingTest : public test_support::EditorSessionFixture {
  protected:
    // The bootstrap is given only the document; load then brings the animations and the link.
    // Loading leaves no undo step behind, which the exact counts in the tests rely on.
    std::unique_ptr<EditorSession> deletingSession() {
        std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(deletingDocument()));
        session->load(deletingProject());
        return session;
    }
    // Counts the steps of the command bus, so 1 means that the whole deletion is one undo step,
    // however many nodes it took.
    static std::size_t undoCount(const EditorSession& session) {
        return Access::commandBus(session).undoCount();
    }
    static std::vector<std::string> selectedIds(const EditorSession& session) {
        return idTexts(session.selection().selectedNodeIds());
    }
};

TEST_F(EditorSessionDeletingTest, DeletingTheSelection) {
    struct Row {
        const char* name;
        std::vector<NodeID> selected;
        // Lists each node that must vanish, descendants included, because the size check subtracts
        // the length of this list.
        std::vector<std::string> gone;
        std::optional<std::string> label;
        std::vector<std::string> selectedAfter;
    };
    const Row rows[] = {
        {"a frame and its child: the frame with its subtree",
         {NodeID("card"), NodeID("frame")},
         {"frame", "card", "text"},
         "Delete selection",
         {}},
        {"a locked frame does not shelter its selected child",
         {NodeID("locked-frame"), NodeID("inner")},
         {"inner"},
         "Delete selection",
         {}},
        {"several nodes", {NodeID("rect"), NodeID("other")}, {"rect", "other"}, "Delete selection", {}},
        {"two pages: nothing", {NodeID("p1"), NodeID("p2")}, {}, std::nullopt, {"p1", "p2"}},
        {"one page that may go", {NodeID("p2")}, {"p2", "other"}, "Delete node", {}},
        {"locked and missing ids: nothing",
         {NodeID("locked-rect"), NodeID("missing")},
         {},
         std::nullopt,
         {"locked-rect", "missing"}},
        {"nothing selected", {}, {}, std::nullopt, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = deletingSession();
        session->select(row.selected);
        const std::size_t nodesBefore = session->document().nodesById.size();

        session->deleteSelection();

        for (const std::string& id : row.gone) {
            EXPECT_FALSE(session->document().contains(NodeID(id))) << id;
        }
        // Catches a deletion that takes more than the row lists: for card and frame the count must
        // fall by exactly 3, with text counted once although both selected nodes contain it.
        EXPECT_EQ(session->document().nodesById.size(), nodesBefore - row.gone.size());
        EXPECT_EQ(undoCount(*session), row.label ? 1U : 0U);
        EXPECT_EQ(Access::undoLabel(*session), row.label);
        // A deletion empties the selection, even of the locked frame that stayed; when nothing
        // went, the ids remain as selected, the missing one included.
        EXPECT_EQ(selectedIds(*session), row.selectedAfter);
    }
}

// Siblings under several parents go in one step, which undo takes back whole, each list as it was.
TEST_F(EditorSessionDeletingTest, SiblingsOfSeveralParentsGoInOneStepThatUndoRestores) {
    const std::unique_ptr<EditorSession> session = deletingSession();
    const DesignDocument before = session->document();
    // text lies inside card, so it goes with its parent and must not be deleted a second time; the
    // other three are taken from p1, p2 and frame.
    session->select(std::vector<NodeID>{NodeID("rect"), NodeID("text"), NodeID("other"), NodeID("card")});

    session->deleteSelection();

    // Reads the document at each call, so it sees the state after the deletion. The found node is
    // dereferenced unchecked, so the id must exist.
    const auto children = [&session](const char* id) {
        return idTexts(session->document().find(NodeID(id))->children);
    };
    EXPECT_EQ(children("p1"), (std::vector<std::string>{"frame", "locked-frame", "locked-rect"}));
    EXPECT_EQ(children("frame"), std::vector<std::string>{});
    EXPECT_EQ(children("p2"), std::vector<std::string>{});
    EXPECT_EQ(undoCount(*session), 1U);
    EXPECT_EQ(Access::undoLabel(*session), "Delete selection");
    EXPECT_EQ(selectedIds(*session), std::vector<std::string>{});

    session->undo();
    // Equality of the whole document also covers sibling positions: rect must return between
    // locked-frame and locked-rect, not at the end.
    EXPECT_EQ(session->document(), before);
}

TEST_F(EditorSessionDeletingTest, NodesThatAnimationsOrLinksNeedAreNotDeleted) {
    // Each id is held for its own reason: target is animated, holder contains an animated node,
    // linked is the source of a link, and p3 contains all of them.
    for (const char* id : {"target", "holder", "linked", "p3"}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<EditorSession> session = deletingSession();
        session->select(std::vector<NodeID>{NodeID(id)});
        EXPECT_FALSE(session->canDeleteSelection());

        session->deleteSelection();
        // Both ways of deleting must refuse, so a caller that skips canDeleteSelection still
        // cannot leave an animation or a link without its node.
        session->deleteNode(NodeID(id));

        EXPECT_TRUE(session->document().contains(NodeID(id)));
        EXPECT_EQ(undoCount(*session), 0U);
        EXPECT_EQ(selectedIds(*session), std::vector<std::string>{id});
    }
    // Beside a node that may go, only that one goes.
    const std::unique_ptr<EditorSession> session = deletingSession();
    session->select(std::vector<NodeID>{NodeID("holder"), NodeID("rect")});
    ASSERT_TRUE(session->canDeleteSelection());
    session->deleteSelection();
    EXPECT_TRUE(session->document().contains(NodeID("animated-child")));
    EXPECT_FALSE(session->document().contains(NodeID("rect")));
}

TEST_F(EditorSessionDeletingTest, ThePageThatTakesTheDeletedPlaceBecomesActive) {
    struct Row {
        const char* deleted;
        std::vector<std::string> pagesAfter;
        const char* active;
    };
    // The page that moves to the deleted index takes over, or the new last page when there is
    // none: deleting pb at index 1 activates pc, which moves to 1; deleting pc at index 2 leaves
    // two pages and falls back to pb at 1.
    const Row rows[] = {
        {"pc", {"pa", "pb"}, "pb"},
        {"pb", {"pa", "pc"}, "pc"},
        {"pa", {"pb", "pc"}, "pb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.deleted);
        DesignDocument document = DesignDocument::empty("0.1");
        for (const char* page : {"pa", "pb", "pc"}) {
            addRootPage(document, makePage(page));
        }
        const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
        // Whichever page was active before.
        session->focusPage(NodeID("pa"));

        session->deletePage(NodeID(row.deleted));

        EXPECT_EQ(idTexts(session->document().pages), row.pagesAfter);
        EXPECT_EQ(session->activePageId(), NodeID(row.active));
        EXPECT_EQ(session->animationTimeline().activePageId, NodeID(row.active));
        EXPECT_EQ(Access::undoLabel(*session), "Delete node");
    }
}

TEST_F(EditorSessionDeletingTest, DeletingAPageKeepsASelectionOutsideIt) {
    const std::unique_ptr<EditorSession> session = deletingSession();
    session->select(std::vector<NodeID>{NodeID("rect"), NodeID("frame")});
    session->deletePage(NodeID("p2"));
    EXPECT_FALSE(session->document().contains(NodeID("p2")));
    EXPECT_EQ(selectedIds(*session), (std::vector<std::string>{"rect", "frame"}));

    // A selected node of the deleted page empties the selection, even beside a node that stays, and
    // whether or not it is the primary node.
    for (const std::vector<NodeID>& selection : {std::vector<NodeID>{NodeID("rect"), NodeID("other")},
                                                 std::vector<NodeID>{NodeID("other"), NodeID("rect")}}) {
        const std::unique_ptr<EditorSession> other = deletingSession();
        other->select(selection);
        other->deletePage(NodeID("p2"));
        EXPECT_FALSE(other->document().contains(NodeID("p2")));
        EXPECT_TRUE(other->selection().isEmpty()) << idTexts(selection).front();
    }
}

TEST_F(EditorSessionDeletingTest, PagesThatCannotGoStay) {
    const std::unique_ptr<EditorSession> session = deletingSession();
    // p3 holds animation targets, p1 starts the flow and a link leads to it; the others are no pages.
    for (const char* id : {"p3", "p1", "rect", "missing"}) {
        session->deletePage(NodeID(id));
    }
    EXPECT_EQ(undoCount(*session), 0U);

    // The last page of a document stays too, though nothing depends on it here, whether it is
    // asked for by id or through the selection.
    DesignDocument single = DesignDocument::empty("0.1");
    addRootPage(single, makePage("only"));
    const std::unique_ptr<EditorSession> onePage = makeSession(bootstrapOf(single));
    onePage->deletePage(NodeID("only"));
    onePage->select(std::vector<NodeID>{NodeID("only")});
    onePage->deleteSelection();
    EXPECT_EQ(idTexts(onePage->document().pages), std::vector<std::string>{"only"});
    EXPECT_EQ(undoCount(*onePage), 0U);
}

TEST_F(EditorSessionDeletingTest, DeleteNodeTakesOnlyItsOwnIdFromTheSelection) {
    const std::unique_ptr<EditorSession> session = deletingSession();
    session->select(std::vector<NodeID>{NodeID("rect"), NodeID("other")});
    // Unlike deletePage, which empties a selection it touches, this takes out just the deleted id
    // and leaves other selected.
    session->deleteNode(NodeID("rect"));
    EXPECT_FALSE(session->document().contains(NodeID("rect")));
    EXPECT_EQ(selectedIds(*session), std::vector<std::string>{"other"});
    EXPECT_EQ(Access::undoLabel(*session), "Delete node");
    EXPECT_EQ(session->activePageId(), NodeID("p1"));

    // Pages, locked and missing nodes are ignored.
    for (const char* id : {"p2", "locked-rect", "missing"}) {
        session->deleteNode(NodeID(id));
    }
    EXPECT_EQ(undoCount(*session), 1U);
}

TEST_F(EditorSessionDeletingTest, AncestorIdsRunFromTheTopDownToTheParent) {
    const std::unique_ptr<EditorSession> session = deletingSession();
    // The flag decides whether the page counts as an ancestor; the node itself is not part of the
    // result.
    EXPECT_EQ(idTexts(session->ancestorIds(NodeID("text"), true)),
              (std::vector<std::string>{"p1", "frame", "card"}));
    EXPECT_EQ(idTexts(session->ancestorIds(NodeID("text"), false)),
              (std::vector<std::string>{"frame", "card"}));
    EXPECT_TRUE(session->ancestorIds(NodeID("p1"), true).empty());
    EXPECT_TRUE(session->ancestorIds(NodeID("missing"), true).empty());
}

TEST_F(EditorSessionDeletingTest, AncestorWalksEndOnAParentCycle) {
    DesignDocument document = deletingDocument();
    // card and frame name each other as parents.
    document.nodesById.update(NodeID("frame"), [](DesignNode& frame) { frame.parentId = NodeID("card"); });
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
    // From text the parents run card, frame, card, frame without end, so a walk that did not
    // notice the cycle would hang here. The node count is the most that a walk without repeats
    // could return.
    EXPECT_LE(session->ancestorIds(NodeID("text"), true).size(), document.nodesById.size());
}

// Opens the project from a real file, so deletions autosave. openedProject sets documentURL_, so
// it must run before replaceTheFileByAFolder.
class EditorSessionDeletingWorkspaceTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // A workspace whose document is deletingProject(), open in a new session.
    std::unique_ptr<EditorSession> openedProject() {
        const std::filesystem::path root = workspaceHolding("workspace", deletingProject(), "design.zentik");
        documentURL_ = root / "design.zentik";
        return openedIn(makeSession(), root);
    }
    // The file becomes a folder with the time the session knows, so only the write itself fails.
    void replaceTheFileByAFolder(const EditorSession& session) const {
        const std::optional<TimePoint> known = session.activeDocumentFileState()->lastKnownModificationDate;
        ASSERT_TRUE(known);
        std::filesystem::remove(documentURL_);
        std::filesystem::create_directory(documentURL_);
        // Set last, because creating the folder gives it the current time, which would look like
        // another program's change and bring a different error.
        setModificationTime(documentURL_, *known);
    }

    std::filesystem::path documentURL_;
};

TEST_F(EditorSessionDeletingWorkspaceTest, TheProjectStillSavesAfterDeletingBesideDependents) {
    const std::unique_ptr<EditorSession> session = openedProject();
    ASSERT_EQ(session->workspace()->activeDocumentURL, documentURL_);
    // Both nodes have dependents, so the selection deletes nothing, and deleting rect below is the
    // one change that reaches the file.
    session->select(std::vector<NodeID>{NodeID("target"), NodeID("linked")});
    session->deleteSelection();
    session->deleteNode(NodeID("rect"));

    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    const ZentikProject saved = savedProject(*session);
    EXPECT_FALSE(saved.document.contains(NodeID("rect")));
    EXPECT_TRUE(saved.document.contains(NodeID("target")));
    EXPECT_EQ(saved.animations.size(), 2U);
    EXPECT_EQ(saved.prototypes, session->prototypes());
}

TEST_F(EditorSessionDeletingWorkspaceTest, AnAutosaveErrorLeavesTheDeletionUndoableAndTheSelection) {
    const std::unique_ptr<EditorSession> session = openedProject();
    replaceTheFileByAFolder(*session);
    session->select(std::vector<NodeID>{NodeID("rect"), NodeID("locked-rect")});

    // The save runs after the command is applied and before the selection is emptied, so the throw
    // leaves rect gone, the step on the undo stack and locked-rect still selected.
    EXPECT_THROW(session->deleteSelection(), Error);

    EXPECT_FALSE(session->document().contains(NodeID("rect")));
    EXPECT_EQ(Access::undoLabel(*session), "Delete selection");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    // The deleted id left with the session's own repair; the selection itself was not emptied.
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"locked-rect"});
}

TEST_F(EditorSessionDeletingWorkspaceTest, AnAutosaveErrorLeavesTheCopyInTheDocumentUnselected) {
    const std::unique_ptr<EditorSession> session = openedProject();
    replaceTheFileByAFolder(*session);
    session->select(NodeID("other"));

    // The copy is made before the save fails, so it stays and can be undone; selecting it would
    // come after the save, so other remains selected.
    EXPECT_THROW(session->duplicateNode(NodeID("rect"), Point{24, 24}), Error);

    EXPECT_TRUE(session->document().contains(NodeID("rect-copy")));
    EXPECT_EQ(Access::undoLabel(*session), "Duplicate node");
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"other"});
}

} // namespace
} // namespace zentik
