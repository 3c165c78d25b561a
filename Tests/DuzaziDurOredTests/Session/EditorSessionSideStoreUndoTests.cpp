#include "DuzaziDurOredTests/EditorSessionSideStoreFixture.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace zentik {
namespace {

class EditorSessionSideStoreUndoTest : public test_support::EditorSessionSideStoreFixture {
  protected:
    // page-1 > card "Card"; page-2.
    std::unique_ptr<EditorSession> openCardAndTwoPages() {
        DesignDocument document = DesignDocument::empty("0.1");
        fixtures::addRootPage(document, fixtures::makePage("page-1"));
        fixtures::addRootPage(document, fixtures::makePage("page-2"));
        fixtures::attach(document, NodeID("page-1"), fixtures::makeNode("card", NodeType::card, "Card"));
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

TEST_F(EditorSessionSideStoreUndoTest, UndoTakesComponentsThenLinksThenAnimationsThenTheDocument) {
    std::unique_ptr<EditorSession> session = openCardAndTwoPages();
    // Made oldest first, so the order of undoing shows the stores' order and not the steps' age.
    session->createComponentFromSelection(std::nullopt);
    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    EditorSessionTestAccess::pushAnimationUndo(
        *session, AnimationEditSnapshot{{}, {test_support::makeAnimation("fade", "card")}});
    session->renameNode(NodeID("card"), "Renamed");

    struct Step {
        std::size_t components;
        std::size_t links;
        std::size_t animations;
        const char* cardName;
    };
    const Step steps[] = {
        {0, 1, 1, "Renamed"}, {0, 0, 1, "Renamed"}, {0, 0, 0, "Renamed"}, {0, 0, 0, "Card"}};
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++index);
        session->undo();
        EXPECT_EQ(session->components().definitions.size(), step.components);
        EXPECT_EQ(EditorSessionTestAccess::prototypeUndoStack(*session).size(), step.links);
        EXPECT_EQ(EditorSessionTestAccess::animationUndoStack(*session).size(), step.animations);
        EXPECT_EQ(session->document().find(NodeID("card"))->name, step.cardName);
    }
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(session->prototypes(), PrototypeStore());
}

} // namespace
} // namespace zentik
