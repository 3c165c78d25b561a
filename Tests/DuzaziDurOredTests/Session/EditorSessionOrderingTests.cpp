/*
 * Checks how an editor session reorders sibling layers and whole pages. One test calls the plain
 * list function directly, while the others drive a session through its selection or a node id and
 * then read the order back from the document. In these lists the last child is the front and the
 * first is the back. Beside the resulting order, the session tests compare the number of undo
 * entries, so a request that changes nothing must also leave no entry behind. Tables that run one
 * session test over several rows rebuild the session per row, because every successful move alters
 * the document and the undo count.
 */
#include "DuzaziDurOred/Session/Rules/LayerOrderEdits.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::idTexts;
using test_support::makeNode;
using test_support::makePage;
using Access = EditorSessionTestAccess;

// Keeps order and duplicates as given, which the two-parent test relies on when it selects "a"
// twice.
std::vector<NodeID> orderingIds(const std::vector<std::string>& texts) {
    std::vector<NodeID> ids;
    for (const std::string& text : texts) {
        ids.emplace_back(text);
    }
    return ids;
}

// Pages p1, p2, p3; p1 > a, b, c, d (c locked); p2 > e, f, g.
DesignDocument orderingDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    for (const char* page : {"p1", "p2", "p3"}) {
        addRootPage(document, makePage(page));
    }
    for (const char* id : {"a", "b", "c", "d"}) {
        DesignNode node = makeNode(id, NodeType::rect);
        // Only "c" is locked, so one page offers both a node that selection reordering must skip
        // and neighbours it may move.
        node.authored.isLocked = node.id == NodeID("c");
        attach(document, NodeID("p1"), node);
    }
    for (const char* id : {"e", "f", "g"}) {
        attach(document, NodeID("p2"), makeNode(id, NodeType::rect));
    }
    return document;
}

class EditorSessionOrderingTest : public test_support::EditorSessionFixture {
  protected:
    // The result of the lookup is dereferenced unchecked, so the id must name a node in the
    // document; the tests pass "p1" and "p2".
    std::vector<std::string> childrenOf(const char* id) const {
        return idTexts(session_->document().find(NodeID(id))->children);
    }
    std::size_t undoCount() const { return Access::commandBus(*session_).undoCount(); }

    // GoogleTest builds a new fixture object per test, so this initializer gives each test its own
    // session with an empty undo history.
    std::unique_ptr<EditorSession> session_ = makeSession(bootstrapOf(orderingDocument()));
};

// Works on bare id lists with no session involved, so the ids "A" to "D" have no link to the nodes
// of the fixture's document.
TEST_F(EditorSessionOrderingTest, ReorderedSiblings) {
    struct Row {
        LayerOrderAction action;
        std::vector<std::string> siblings;
        std::unordered_set<NodeID> chosen;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> abcd = {"A", "B", "C", "D"};
    // Chosen ids keep their relative order. With A and B chosen, bringForward lets the pair pass C
    // together, giving C, A, B, D. With B and D chosen, D is already at the end and stays, while B
    // passes C, giving A, C, B, D. A chosen id that is not among the siblings, such as X, changes
    // nothing, and an empty list stays empty.
    const Row rows[] = {
        {LayerOrderAction::bringForward, abcd, {NodeID("A"), NodeID("B")}, {"C", "A", "B", "D"}},
        {LayerOrderAction::sendBackward, abcd, {NodeID("C"), NodeID("D")}, {"A", "C", "D", "B"}},
        {LayerOrderAction::bringToFront, abcd, {NodeID("A"), NodeID("C")}, {"B", "D", "A", "C"}},
        {LayerOrderAction::sendToBack, abcd, {NodeID("B"), NodeID("D")}, {"B", "D", "A", "C"}},
        {LayerOrderAction::bringForward, abcd, {NodeID("D")}, abcd},
        {LayerOrderAction::sendBackward, abcd, {NodeID("A")}, abcd},
        {LayerOrderAction::bringForward, abcd, {NodeID("B"), NodeID("D")}, {"A", "C", "B", "D"}},
        {LayerOrderAction::sendBackward, abcd, {NodeID("A"), NodeID("C")}, {"A", "C", "B", "D"}},
        {LayerOrderAction::bringToFront, abcd, {NodeID("X")}, abcd},
        {LayerOrderAction::bringForward, {"A"}, {NodeID("A")}, {"A"}},
        {LayerOrderAction::sendBackward, {"A"}, {NodeID("A")}, {"A"}},
        {LayerOrderAction::sendToBack, {}, {NodeID("A")}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toText(row.action));
        EXPECT_EQ(idTexts(reorderedSiblings(orderingIds(row.siblings), row.chosen, row.action)),
                  row.expected);
    }
}

TEST_F(EditorSessionOrderingTest, ReorderingASelectionUnderTwoParentsIsOneStep) {
    // The selection order f, a, e must not decide the result: p2 ends as g, e, f because e stood
    // before f among the siblings. The repeated "a" counts once, as the selection check below
    // shows.
    session_->select(orderingIds({"f", "a", "e", "a"}));
    session_->reorderSelection(LayerOrderAction::bringToFront);
    EXPECT_EQ(childrenOf("p1"), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(childrenOf("p2"), (std::vector<std::string>{"g", "e", "f"}));
    // Two parents changed, yet a single undo entry covers both.
    EXPECT_EQ(undoCount(), 1U);
    EXPECT_EQ(Access::undoLabel(*session_), "Reorder layers");
    EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), (std::vector<std::string>{"f", "a", "e"}));

    // Only one order changes: p1's front node is already there.
    session_->select(orderingIds({"a", "e"}));
    session_->reorderSelection(LayerOrderAction::bringForward);
    EXPECT_EQ(childrenOf("p1"), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(childrenOf("p2"), (std::vector<std::string>{"g", "f", "e"}));
    EXPECT_EQ(undoCount(), 2U);

    // One undo takes back only the second reorder, so p2 returns to g, e, f while "a" stays at the
    // front of p1 from the first.
    session_->undo();
    EXPECT_EQ(childrenOf("p2"), (std::vector<std::string>{"g", "e", "f"}));
    EXPECT_EQ(childrenOf("p1"), (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST_F(EditorSessionOrderingTest, OnlyReorderableNodesMove) {
    // c is locked, p1 is a page, x names no node.
    session_->select(orderingIds({"c", "p1", "x"}));
    session_->reorderSelection(LayerOrderAction::sendToBack);
    session_->reorderNode(NodeID("c"), LayerOrderAction::sendToBack);
    // "a" is already at the back and "d" already at the front, so neither call has an order to
    // change, and the undo count stays 0.
    session_->reorderNode(NodeID("a"), LayerOrderAction::sendToBack);
    session_->reorderNode(NodeID("d"), LayerOrderAction::bringForward);
    EXPECT_EQ(undoCount(), 0U);

    // In a mixed selection the locked node is left out and the rest still moves: only "d" goes to
    // the back.
    session_->select(orderingIds({"c", "d"}));
    session_->reorderSelection(LayerOrderAction::sendToBack);
    EXPECT_EQ(childrenOf("p1"), (std::vector<std::string>{"d", "a", "b", "c"}));
    // A lock does not pin a node's index. Moving "b" to the front shifts the locked "c" from last
    // to third place.
    session_->reorderNode(NodeID("b"), LayerOrderAction::bringToFront);
    EXPECT_EQ(childrenOf("p1"), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(Access::undoLabel(*session_), "Reorder layers");
    EXPECT_EQ(undoCount(), 2U);
}

// Unlike selection reordering, moveLayer takes a signed step count and also moves the locked "c".
TEST_F(EditorSessionOrderingTest, MoveLayerStopsAtEitherEnd) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    struct Row {
        const char* node;
        std::int64_t steps;
        // No value means the call must leave p1 as a, b, c, d and add no undo entry.
        std::optional<std::vector<std::string>> expected;
    };
    // Targets are clamped to the list: "c" at index 2 moved by -5 lands at 0, and by 5 lands at 3.
    // For "b" at index 1, adding the largest int64 would overflow a plain signed sum, yet the
    // expected result is simply the last place.
    const Row rows[] = {
        {"c", -5, std::vector<std::string>{"c", "a", "b", "d"}},
        {"c", 5, std::vector<std::string>{"a", "b", "d", "c"}},
        {"b", 1, std::vector<std::string>{"a", "c", "b", "d"}},
        {"a", -1, std::nullopt},
        {"d", 1, std::nullopt},
        {"b", 0, std::nullopt},
        {"b", most, std::vector<std::string>{"a", "c", "d", "b"}},
        {"b", least, std::vector<std::string>{"b", "a", "c", "d"}},
        {"a", least, std::nullopt},
        {"d", most, std::nullopt},
        {"missing", 1, std::nullopt},
        {"p1", 1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.node) + " by " + std::to_string(row.steps));
        session_ = makeSession(bootstrapOf(orderingDocument()));
        // Selecting "e" makes p2 the active page, so the checks below can tell that moving a layer
        // on p1 changes neither the selection nor the active page.
        session_->select(NodeID("e"));

        session_->moveLayer(NodeID(row.node), row.steps);

        EXPECT_EQ(childrenOf("p1"), row.expected.value_or(std::vector<std::string>{"a", "b", "c", "d"}));
        EXPECT_EQ(undoCount(), row.expected ? 1U : 0U);
        if (row.expected) {
            EXPECT_EQ(Access::undoLabel(*session_), "Reorder node");
        }
        EXPECT_EQ(idTexts(session_->selection().selectedNodeIds()), std::vector<std::string>{"e"});
        EXPECT_EQ(session_->activePageId(), NodeID("p2"));
    }
}

TEST_F(EditorSessionOrderingTest, MovingPages) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    struct Row {
        const char* name;
        // A member pointer lets one table drive both methods; amount is a target index for
        // movePageToIndex and a step count for movePage.
        void (EditorSession::*move)(const NodeID&, std::int64_t);
        const char* page;
        std::int64_t amount;
        std::optional<std::vector<std::string>> expected;
    };
    const auto toIndex = &EditorSession::movePageToIndex;
    const auto by = &EditorSession::movePage;
    // The index is the page's place in the finished order: p3 to index 1 gives p1, p3, p2. Values
    // outside the list clamp to its ends, so 10 puts p1 last and -3 puts p3 first. A page already
    // at its clamped target, like p1 moved by -1, counts as no change.
    const Row rows[] = {
        {"to an index beyond the end", toIndex, "p1", 10, std::vector<std::string>{"p2", "p3", "p1"}},
        {"to -3", toIndex, "p3", -3, std::vector<std::string>{"p3", "p1", "p2"}},
        {"to index 1", toIndex, "p3", 1, std::vector<std::string>{"p1", "p3", "p2"}},
        {"to its own index", toIndex, "p2", 1, std::nullopt},
        {"to the lowest index", toIndex, "p2", least, std::vector<std::string>{"p2", "p1", "p3"}},
        {"by 1", by, "p1", 1, std::vector<std::string>{"p2", "p1", "p3"}},
        {"by -1 at the front", by, "p1", -1, std::nullopt},
        {"by 0", by, "p2", 0, std::nullopt},
        {"by the most steps", by, "p1", most, std::vector<std::string>{"p2", "p3", "p1"}},
        {"by the fewest steps", by, "p3", least, std::vector<std::string>{"p3", "p1", "p2"}},
        {"a node is no page", by, "a", 1, std::nullopt},
        {"a missing page", toIndex, "missing", 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session_ = makeSession(bootstrapOf(orderingDocument()));
        // Makes p2 active first, so that a switch to a moved p1 or p3 is visible afterwards.
        session_->select(NodeID("e"));

        (session_.get()->*row.move)(NodeID(row.page), row.amount);

        EXPECT_EQ(idTexts(session_->document().pages),
                  row.expected.value_or(std::vector<std::string>{"p1", "p2", "p3"}));
        EXPECT_EQ(undoCount(), row.expected ? 1U : 0U);
        // The moved page becomes active; the timeline keeps its page.
        EXPECT_EQ(session_->activePageId(), NodeID(row.expected ? row.page : "p2"));
        EXPECT_EQ(session_->animationTimeline().activePageId, NodeID("p2"));
        if (row.expected) {
            EXPECT_EQ(Access::undoLabel(*session_), "Reorder page");
        }
    }
}

} // namespace
} // namespace zentik
