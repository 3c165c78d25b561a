/*
 * Checks how a session copies nodes, at two levels. clonedNodes, reached through the test access,
 * returns copies with new ids and with links only among themselves; duplicateNode and
 * duplicateSelection put such copies into the document right after their sources, select them and
 * record one undo step. Before that step is dispatched the result is checked, so a broken copy
 * throws and leaves document, history and selection as they were. The cases start from
 * cloningDocument, or from a variant with damaged links, and compare child order, selection and
 * undo count.
 */
#include "DesignDocument/DocumentErrors.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::idTexts;
using test_support::makeNode;
using test_support::makePage;
using Access = EditorSessionTestAccess;

// Takes the node by value and returns the changed copy, so it can wrap makeNode inside a call. An
// empty optional clears the coordinate instead of leaving it alone.
DesignNode cloningPositioned(DesignNode node, std::optional<double> x, std::optional<double> y) {
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    return node;
}

// p1 > card (x 10, no y; role, tags, userInfo) > title, a, b (x 5, y 6), locked (locked); p2 > c.
DesignDocument cloningDocument() {
    // The coordinates cover three cases for the offset: card has only x, b has both and a has
    // none.
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("p1"));
    addRootPage(document, makePage("p2"));
    DesignNode card = cloningPositioned(makeNode("card", NodeType::card, "Card"), 10, std::nullopt);
    card.metadata.semanticRole = "hero";
    card.metadata.tags = {"promo", "top"};
    card.metadata.userInfo.insertOrAssign("owner", "design");
    // A value already under this key shows whether the instance marker overwrites it; "owner"
    // shows that unrelated entries survive.
    card.metadata.userInfo.insertOrAssign("componentInstanceId", "stale");
    attach(document, NodeID("p1"), card);
    attach(document, NodeID("card"), makeNode("title", NodeType::text, "Title"));
    attach(document, NodeID("p1"), makeNode("a", NodeType::rect));
    attach(document, NodeID("p1"), cloningPositioned(makeNode("b", NodeType::rect), 5, 6));
    DesignNode locked = makeNode("locked", NodeType::rect);
    locked.authored.isLocked = true;
    attach(document, NodeID("p1"), locked);
    attach(document, NodeID("p2"), makeNode("c", NodeType::rect));
    return document;
}

// `orphan` names p1 as its parent, but p1 does not list it.
DesignDocument cloningDocumentWithOrphan() {
    DesignDocument document = cloningDocument();
    DesignNode orphan = makeNode("orphan", NodeType::rect);
    orphan.parentId = NodeID("p1");
    // Written straight into the node map, so that p1's list of children stays without it.
    document.nodesById.insertOrAssign(NodeID("orphan"), orphan);
    return document;
}

std::vector<NodeID> cloningChildren(const EditorSession& session, const std::string& id) {
    // The id must exist, since the result of find is dereferenced directly. The list is returned
    // by value, so it stays as it was when the document changes later.
    return session.document().find(NodeID(id))->children;
}

// Holds the session the tests work on. Tests that need another document or a clean history assign
// a new one to session_, which discards the old session together with its undo steps.
class EditorSessionCloningTest : public test_support::EditorSessionFixture {
  protected:
    // Copies the nodes in the order of the ids and keeps repeats, which the case with a node
    // listed twice relies on.
    std::vector<DesignNode> nodes(const std::vector<std::string>& ids) const {
        std::vector<DesignNode> result;
        for (const std::string& id : ids) {
            result.push_back(*session_->document().find(NodeID(id)));
        }
        return result;
    }
    std::size_t undoCount() const { return Access::commandBus(*session_).undoCount(); }

    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // session on an unchanged document.
    std::unique_ptr<EditorSession> session_ = makeSession(bootstrapOf(cloningDocument()));
};

TEST_F(EditorSessionCloningTest, ClonedNodesLinkCopiesOnlyWithinTheList) {
    const std::vector<DesignNode> copies = Access::clonedNodes(*session_, nodes({"card", "title"}));
    ASSERT_EQ(copies.size(), 2U);

    // The expected node is the source with only id, parent and children replaced, so layout and
    // metadata must come across unchanged. The parent is empty because p1 is not in the list.
    DesignNode expectedCard = *session_->document().find(NodeID("card"));
    expectedCard.id = NodeID("card-copy");
    expectedCard.parentId = std::nullopt;
    expectedCard.children = {NodeID("title-copy")};
    EXPECT_EQ(copies[0], expectedCard);
    DesignNode expectedTitle = *session_->document().find(NodeID("title"));
    expectedTitle.id = NodeID("title-copy");
    expectedTitle.parentId = NodeID("card-copy");
    EXPECT_EQ(copies[1], expectedTitle);

    // A child outside the list is dropped; a parent outside it becomes none.
    const std::vector<DesignNode> cardAlone = Access::clonedNodes(*session_, nodes({"card"}));
    EXPECT_TRUE(cardAlone.at(0).children.empty());
    const std::vector<DesignNode> titleAlone = Access::clonedNodes(*session_, nodes({"title"}));
    EXPECT_EQ(titleAlone.at(0).parentId, std::nullopt);
    // A node listed twice is one node, copied once.
    EXPECT_EQ(Access::clonedNodes(*session_, nodes({"a", "a"})).size(), 1U);
    EXPECT_TRUE(Access::clonedNodes(*session_, {}).empty());
}

TEST_F(EditorSessionCloningTest, ClonedNodesSetBothInstanceMarkersOverExistingValues) {
    const std::vector<DesignNode> copies =
        Access::clonedNodes(*session_, nodes({"card", "title"}),
                            ComponentInstanceMarkers{"card-component", "card-component-instance"});
    // Both markers go onto the child's copy as well as the root's, although title had neither of
    // them before.
    for (const DesignNode& copy : copies) {
        SCOPED_TRACE(copy.id.rawValue());
        ASSERT_NE(copy.metadata.userInfo.find("componentDefinitionId"), nullptr);
        EXPECT_EQ(*copy.metadata.userInfo.find("componentDefinitionId"), "card-component");
        EXPECT_EQ(*copy.metadata.userInfo.find("componentInstanceId"), "card-component-instance");
    }
    const NodeMetadata& card = copies.at(0).metadata;
    // Three entries: owner is kept, componentInstanceId is overwritten in place of "stale", and
    // componentDefinitionId is new.
    EXPECT_EQ(card.userInfo.size(), 3U);
    EXPECT_EQ(*card.userInfo.find("owner"), "design");
    EXPECT_EQ(card.semanticRole, "hero");
    EXPECT_EQ(card.tags, (std::vector<std::string>{"promo", "top"}));
}

TEST_F(EditorSessionCloningTest, CopyIdsSkipTakenIdsCountingFromTwo) {
    // The first copy has no number and the next one is 2, so there is no "card-copy-1". The zero
    // offset keeps coordinates out of this test.
    ASSERT_EQ(session_->duplicateNode(NodeID("card"), Point{0, 0}), NodeID("card-copy"));
    ASSERT_EQ(session_->duplicateNode(NodeID("card"), Point{0, 0}), NodeID("card-copy-2"));

    // Each copy goes directly after its source and not after earlier copies, so the second copy
    // ends up in front of the first.
    EXPECT_EQ(idTexts(cloningChildren(*session_, "p1")),
              (std::vector<std::string>{"card", "card-copy-2", "card-copy", "a", "b", "locked"}));
    EXPECT_EQ(idTexts(cloningChildren(*session_, "card-copy")), std::vector<std::string>{"title-copy"});
    // Children get their own free ids by the same rule: "title-copy" belongs to the first copy, so
    // the second has "title-copy-2".
    EXPECT_EQ(idTexts(cloningChildren(*session_, "card-copy-2")), std::vector<std::string>{"title-copy-2"});
    EXPECT_EQ(session_->document().find(NodeID("title-copy-2"))->parentId, NodeID("card-copy-2"));
    EXPECT_EQ(Access::undoLabel(*session_), "Duplicate node");
    // Two calls make two steps; only copies made in one call share a step.
    EXPECT_EQ(undoCount(), 2U);
    // Only the copy is selected; the page stays.
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), std::vector<std::string>{"card-copy-2"});
    EXPECT_EQ(session_->activePageId(), NodeID("p1"));
}

TEST_F(EditorSessionCloningTest, TheRootCopyMovesByTheOffsetOnlyWhenItHasACoordinate) {
    struct Row {
        const char* source;
        Point offset;
        std::optional<double> x;
        std::optional<double> y;
    };
    // Once one coordinate is present, a missing one counts as 0: card goes from x 10 and no y to
    // 34 and 24. With neither, as in a, the offset is ignored and the copy stays without a
    // position. The last row gives 5 - 5 = 0 and 6 + 4 = 10.
    const Row rows[] = {
        {"card", {24, 24}, 34, 24},
        {"a", {24, 24}, std::nullopt, std::nullopt},
        {"b", {0, 0}, 5, 6},
        {"b", {-5, 4}, 0, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        // The rows share one session, so the second copy of b gets another id than the first; the
        // returned id is used to find the copy.
        const std::optional<NodeID> copyId = session_->duplicateNode(NodeID(row.source), row.offset);
        ASSERT_TRUE(copyId);
        const LayoutProperties& layout = session_->document().find(*copyId)->authored.layout;
        EXPECT_EQ(layout.x, row.x);
        EXPECT_EQ(layout.y, row.y);
    }
    // Children keep their own coordinates.
    EXPECT_EQ(session_->document().find(NodeID("title-copy"))->authored.layout.x, std::nullopt);
}

TEST_F(EditorSessionCloningTest, NodesThatCannotBeDuplicatedGiveNoCopy) {
    session_ = makeSession(bootstrapOf(cloningDocumentWithOrphan()));
    const DesignDocument before = session_->document();
    // An unknown id, a page, a locked node and a node its parent does not list each return an
    // empty result rather than throw, and leave no step behind.
    for (const char* id : {"missing", "p1", "locked", "orphan"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(session_->duplicateNode(NodeID(id), Point{24, 24}), std::nullopt);
    }
    EXPECT_EQ(session_->document(), before);
    EXPECT_EQ(undoCount(), 0U);
}

TEST_F(EditorSessionCloningTest, ABrokenCopyIsRefusedBeforeDispatching) {
    DesignDocument document = cloningDocument();
    // title names another parent than the card that lists it, so its copy would not be linked back.
    document.nodesById.update(NodeID("title"), [](DesignNode& title) { title.parentId = NodeID("p2"); });
    session_ = makeSession(bootstrapOf(document));
    // A selection made beforehand shows that the failed call does not replace it.
    session_->select(NodeID("a"));

    // Copying card takes title along. Title's parent p2 is not among the copied nodes, so its copy
    // has no parent while card's copy still lists it, and the mismatch is reported as an error.
    EXPECT_THROW(session_->duplicateNode(NodeID("card"), Point{0, 0}), DesignDocumentError);
    EXPECT_FALSE(session_->document().contains(NodeID("card-copy")));
    EXPECT_EQ(undoCount(), 0U);
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), std::vector<std::string>{"a"});
}

TEST_F(EditorSessionCloningTest, DuplicatingTheSelection) {
    struct Row {
        const char* name;
        std::vector<NodeID> selected;
        std::vector<std::string> p1Children;
        std::vector<std::string> selectedAfter;
    };
    // Also serves as the sign that a row makes no copies: the loop compares each row's children
    // with this list to decide whether an undo step is expected.
    const std::vector<std::string> unchanged = {"card", "a", "b", "locked"};
    const Row rows[] = {
        {"a frame and its child: the frame, child inside",
         {NodeID("title"), NodeID("card")},
         {"card", "card-copy", "a", "b", "locked"},
         {"card-copy"}},
        {"two siblings",
         {NodeID("a"), NodeID("b")},
         {"card", "a", "a-copy", "b", "b-copy", "locked"},
         {"a-copy", "b-copy"}},
        {"siblings chosen back to front keep selection order",
         {NodeID("b"), NodeID("a")},
         {"card", "a", "a-copy", "b", "b-copy", "locked"},
         {"b-copy", "a-copy"}},
        {"a locked node is passed over",
         {NodeID("locked"), NodeID("a")},
         {"card", "a", "a-copy", "b", "locked"},
         {"a-copy"}},
        {"only locked nodes", {NodeID("locked")}, unchanged, {"locked"}},
        {"a page and missing ids", {NodeID("p1"), NodeID("missing")}, unchanged, {"p1", "missing"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new session for each row makes the copy ids start again at "-copy" and the undo count
        // at 0.
        session_ = makeSession(bootstrapOf(cloningDocument()));
        session_->select(row.selected);
        const bool copies = row.p1Children != unchanged;

        session_->duplicateSelection();

        EXPECT_EQ(idTexts(cloningChildren(*session_, "p1")), row.p1Children);
        // The new selection follows the order in which the sources were selected, while the
        // children above follow the document: choosing b and then a selects b-copy first, yet
        // a-copy still comes earlier in p1. When nothing is copied, the old selection stays, even
        // with a page or an unknown id in it.
        EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), row.selectedAfter);
        EXPECT_EQ(undoCount(), copies ? 1U : 0U);
        if (copies) {
            EXPECT_EQ(Access::undoLabel(*session_), "Duplicate node");
        }
    }
    // A root its parent does not list gets no copy: alone nothing happens; beside others the tree it sits in
    // fails the check of the copies' document, and nothing is dispatched.
    session_ = makeSession(bootstrapOf(cloningDocumentWithOrphan()));
    // Neither of these two can be copied, so the call returns without an error, and the same
    // session can be used for the next selection.
    session_->select(std::vector<NodeID>{NodeID("orphan"), NodeID("locked")});
    session_->duplicateSelection();
    session_->select(std::vector<NodeID>{NodeID("orphan"), NodeID("a"), NodeID("b")});
    // The valid siblings a and b are not copied on their own: the whole call fails, with no step
    // and the selection unchanged.
    EXPECT_THROW(session_->duplicateSelection(), DesignDocumentError);
    EXPECT_EQ(undoCount(), 0U);
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()),
              (std::vector<std::string>{"orphan", "a", "b"}));

    // The frame's child was copied once, inside the frame's copy.
    session_ = makeSession(bootstrapOf(cloningDocument()));
    // Here the frame comes before its child, the reverse of the first row, so leaving out the
    // child must not depend on the selection order.
    session_->select(std::vector<NodeID>{NodeID("card"), NodeID("title")});
    session_->duplicateSelection();
    EXPECT_EQ(idTexts(cloningChildren(*session_, "card-copy")), std::vector<std::string>{"title-copy"});
    EXPECT_FALSE(session_->document().contains(NodeID("title-copy-2")));
    // The selection is copied with an offset of 24 downwards; card has no y, so it counts as 0 and
    // the copy gets 24.
    EXPECT_EQ(session_->document().find(NodeID("card-copy"))->authored.layout.y, 24);
}

// Copies under several parents are made in one step, each right after its source, and undo takes them back.
TEST_F(EditorSessionCloningTest, SiblingsOfSeveralParentsAreCopiedInOneStepThatUndoTakesBack) {
    // The whole document is kept, so the comparison after undo also covers parts the checks in
    // between do not look at.
    const DesignDocument before = session_->document();
    // Mixes three parents, p1, p2 and card, in an order unlike the document's. Card itself is not
    // selected, so title is copied as a root of its own, next to its source.
    session_->select(std::vector<NodeID>{NodeID("b"), NodeID("c"), NodeID("title"), NodeID("a")});

    session_->duplicateSelection();

    EXPECT_EQ(idTexts(cloningChildren(*session_, "p1")),
              (std::vector<std::string>{"card", "a", "a-copy", "b", "b-copy", "locked"}));
    EXPECT_EQ(idTexts(cloningChildren(*session_, "p2")), (std::vector<std::string>{"c", "c-copy"}));
    EXPECT_EQ(idTexts(cloningChildren(*session_, "card")), (std::vector<std::string>{"title", "title-copy"}));
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()),
              (std::vector<std::string>{"b-copy", "c-copy", "title-copy", "a-copy"}));
    EXPECT_EQ(undoCount(), 1U);
    EXPECT_EQ(Access::undoLabel(*session_), "Duplicate node");

    // A single undo has to remove the copies from all three parents at once.
    session_->undo();
    EXPECT_EQ(session_->document(), before);
}

// Of many siblings, those whose first copy id is taken, in any batch of them, get the next free one; each
// copy still follows its own source.
TEST_F(EditorSessionCloningTest, ManySiblingsWithTakenCopyIdsGetTheNextFreeOnes) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("p1"));
    std::vector<NodeID> siblings;
    for (int index = 0; index < 70; ++index) {
        siblings.emplace_back("r" + std::to_string(index));
        attach(document, NodeID("p1"), makeNode(siblings.back().rawValue(), NodeType::rect));
    }
    // These are attached after the 70 siblings and so stand at the end of p1. They take the first
    // id of r3 and the first two of r66, one near the start and one near the end of the selection.
    for (const char* taken : {"r3-copy", "r66-copy", "r66-copy-2"}) {
        attach(document, NodeID("p1"), makeNode(taken, NodeType::rect));
    }
    session_ = makeSession(bootstrapOf(document));
    // Only the 70 sources are selected; the three nodes holding the taken ids get no copies.
    session_->select(siblings);

    session_->duplicateSelection();

    std::vector<std::string> expected;
    std::vector<std::string> copies;
    for (int index = 0; index < 70; ++index) {
        const std::string source = "r" + std::to_string(index);
        // r3 moves on to "-copy-2", while r66 has to skip two taken ids and gets "-copy-3". The
        // others use the plain "-copy".
        const std::string copy = index == 3 ? "r3-copy-2" : index == 66 ? "r66-copy-3" : source + "-copy";
        // Source and copy alternate, so p1 ends with 140 of these followed by the three nodes
        // attached last, 143 children in all. A copy given to the wrong source breaks the order.
        expected.insert(expected.end(), {source, copy});
        copies.push_back(copy);
    }
    expected.insert(expected.end(), {"r3-copy", "r66-copy", "r66-copy-2"});
    EXPECT_EQ(idTexts(cloningChildren(*session_, "p1")), expected);
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), copies);
    EXPECT_EQ(undoCount(), 1U);
}

TEST_F(EditorSessionCloningTest, SeveralCopiesMakeTheirPageActive) {
    session_->select(std::vector<NodeID>{NodeID("a"), NodeID("b")});
    // a and b are on p1, so setting p2 as the active page on purpose makes the change back
    // visible.
    Access::setActivePageId(*session_, NodeID("p2"));
    // The existing timeline is read, changed only in its page and put back, so it agrees with the
    // active page before the call.
    AnimationTimelineState timeline = session_->animationTimeline();
    timeline.activePageId = NodeID("p2");
    Access::setAnimationTimeline(*session_, timeline);

    session_->duplicateSelection();

    EXPECT_EQ(session_->activePageId(), NodeID("p1"));
    // The timeline holds a page id of its own, which has to move together with the session's;
    // otherwise the two would point at different pages.
    EXPECT_EQ(session_->animationTimeline().activePageId, NodeID("p1"));
}

} // namespace
} // namespace zentik
