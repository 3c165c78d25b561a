#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOredTests/EditorSessionSideStoreFixture.hpp"
#include "Support/ExpectedError.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zentik {
namespace {

class EditorSessionSideStoreUndoTest : public test_support::EditorSessionSideStoreFixture {
  protected:
    // page-1 > card "Card"; page-2.
    std::unique_ptr<EditorSession> openCardAndTwoPages() {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("page-1"));
        test_support::addRootPage(document, test_support::makePage("page-2"));
        test_support::attach(document, NodeID("page-1"),
                             test_support::makeNode("card", NodeType::card, "Card"));
        std::unique_ptr<EditorSession> session = openProject(test_support::projectOf(std::move(document)));
        session->select(NodeID("card"));
        return session;
    }
};

TEST_F(EditorSessionSideStoreUndoTest, ALinkEditKeepsRedoForAnUndoneComponent) {
    std::unique_ptr<EditorSession> session = openCardAndTwoPages();
    session->createComponentFromSelection(std::nullopt);
    const ComponentStore created = session->components();
    session->undo();
    ASSERT_TRUE(session->canRedo());

    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    const PrototypeStore linked = session->prototypes();

    EXPECT_TRUE(session->canRedo());
    session->redo();
    EXPECT_EQ(session->components(), created);
    EXPECT_EQ(session->prototypes(), linked);
    EXPECT_FALSE(session->canRedo());
    EXPECT_EQ(savedProject(*session).components, created);
}

// Undo takes the last thing done and redo the last thing undone, whichever store holds it: a link made
// before a fade and a rename is undone after them, though the prototype flows are a side store.
TEST_F(EditorSessionSideStoreUndoTest, UndoAndRedoFollowTheOrderTheStepsWereMadeIn) {
    std::unique_ptr<EditorSession> session = openCardAndTwoPages();
    session->createComponentFromSelection(std::nullopt);
    session->renameNode(NodeID("card"), "Renamed");
    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    session->addFadeInAnimationToSelection();

    struct State {
        std::size_t components;
        std::size_t links;
        std::size_t animations;
        const char* cardName;
    };
    const auto current = [&session] {
        return State{session->components().definitions.size(),
                     session->prototypeConnectionsForActivePage().size(), session->animations().size(),
                     session->document().find(NodeID("card"))->name.c_str()};
    };
    const auto expectState = [&current](const State& expected) {
        const State now = current();
        EXPECT_EQ(now.components, expected.components);
        EXPECT_EQ(now.links, expected.links);
        EXPECT_EQ(now.animations, expected.animations);
        EXPECT_STREQ(now.cardName, expected.cardName);
    };
    // Each undo takes back the newest step left: the fade, the link, the rename, the component.
    const State undone[] = {{1, 1, 0, "Renamed"}, {1, 0, 0, "Renamed"}, {1, 0, 0, "Card"}, {0, 0, 0, "Card"}};
    int index = 0;
    for (const State& expected : undone) {
        SCOPED_TRACE("undo " + std::to_string(++index));
        session->undo();
        expectState(expected);
        EXPECT_EQ(savedProject(*session).document, session->document());
    }
    EXPECT_FALSE(session->canUndo());
    // Redo brings back the step undone last first: the component, the rename, the link, the fade.
    const State redone[] = {
        {1, 0, 0, "Card"}, {1, 0, 0, "Renamed"}, {1, 1, 0, "Renamed"}, {1, 1, 1, "Renamed"}};
    index = 0;
    for (const State& expected : redone) {
        SCOPED_TRACE("redo " + std::to_string(++index));
        session->redo();
        expectState(expected);
    }
    EXPECT_FALSE(session->canRedo());
}

// An undone step that a later edit of another store leaves alone is still redone before older undone steps.
TEST_F(EditorSessionSideStoreUndoTest, AnEditOfOneStoreKeepsTheOtherStoresRedoOrder) {
    std::unique_ptr<EditorSession> session = openCardAndTwoPages();
    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    session->addFadeInAnimationToSelection();
    session->undo(); // the fade
    session->undo(); // the link
    session->renameNode(NodeID("card"), "Renamed");

    session->redo();
    EXPECT_EQ(session->prototypeConnectionsForActivePage().size(), 1u);
    EXPECT_TRUE(session->animations().empty());
    session->redo();
    EXPECT_EQ(session->animations().size(), 1u);
    EXPECT_EQ(session->document().find(NodeID("card"))->name, "Renamed");
    EXPECT_FALSE(session->canRedo());
    // The rename is the oldest step left after the two redone ones.
    session->undo();
    session->undo();
    session->undo();
    EXPECT_EQ(session->document().find(NodeID("card"))->name, "Card");
    EXPECT_EQ(session->prototypeConnectionsForActivePage().size(), 0u);
}

// A fade or a link redone before the node it needs would leave a project the codec refuses, so the node's
// step comes back first and every save after it succeeds.
TEST_F(EditorSessionSideStoreUndoTest, RedoBringsANodeBackBeforeWhatDependsOnIt) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> dependOnRect;
        std::function<bool(const EditorSession&)> dependsOnRect;
    };
    const Row rows[] = {
        {"fade", [](EditorSession& session) { session.addFadeInAnimationToSelection(); },
         [](const EditorSession& session) { return session.animations().size() == 1; }},
        {"link",
         [](EditorSession& session) {
             session.setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
         },
         [](const EditorSession& session) { return !session.prototypeConnectionsForActivePage().empty(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openCardAndTwoPages();
        session->dispatch(
            CreateNodeCommand(test_support::makeNode("rect", NodeType::rect, "Rect"), NodeID("page-1")));
        session->select(NodeID("rect"));
        row.dependOnRect(*session);
        session->undo();
        session->undo();
        ASSERT_EQ(session->document().find(NodeID("rect")), nullptr);

        session->redo();
        EXPECT_NE(session->document().find(NodeID("rect")), nullptr);
        EXPECT_FALSE(row.dependsOnRect(*session));
        EXPECT_EQ(savedProject(*session).document, session->document());

        session->redo();
        EXPECT_TRUE(row.dependsOnRect(*session));
        EXPECT_FALSE(session->canRedo());
        session->renameNode(NodeID("rect"), "Still saved");
        EXPECT_EQ(savedProject(*session).document.find(NodeID("rect"))->name, "Still saved");
    }
}

// When every step would leave a refused project, undo refuses with a clear text and changes nothing.
TEST_F(EditorSessionSideStoreUndoTest, UndoThatWouldStrandAProjectChangesNothing) {
    std::unique_ptr<EditorSession> session = openCardAndTwoPages();
    session->dispatch(
        CreateNodeCommand(test_support::makeNode("rect", NodeType::rect, "Rect"), NodeID("page-1")));
    session->select(NodeID("rect"));
    session->addFadeInAnimationToSelection();
    // An animation step whose undo would bring back an animation of a node that is gone; the document's step
    // would remove the node the fade targets.
    EditorSessionTestAccess::pushAnimationUndo(
        *session,
        AnimationEditSnapshot{{test_support::makeAnimation("ghost", "gone")}, session->animations()});
    const ZentikProject saved = savedProject(*session);
    const std::string refusal =
        "Zentik project contains an invalid DesignDocument: Animation 'ghost' targets missing node 'gone'.";

    test_support::expectThrown(
        [&] { session->undo(); }, HistoryStepError::wouldBreakProject(HistoryDirection::undo, refusal),
        ("Nothing can be undone without leaving a project that cannot be saved: " + refusal).c_str());
    EXPECT_NE(session->document().find(NodeID("rect")), nullptr);
    EXPECT_EQ(session->animations().size(), 1U);
    EXPECT_EQ(EditorSessionTestAccess::animationUndoStack(*session).size(), 2U);
    EXPECT_EQ(savedProject(*session), saved);
}

} // namespace
} // namespace zentik
