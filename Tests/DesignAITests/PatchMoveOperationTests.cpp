/*
 * Exercises the patch operations that change a node's place in the tree: moveAfter and
 * reparentNode. Some tests look at the transaction to see which command was chosen, others at the
 * child order that preview produces. A move within one parent becomes a reorder, and a move to
 * another parent becomes a reparent with an explicit index. Failing targets are checked by their
 * exact error text.
 */
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignCommands/NodeCommands.hpp"
#include "ProcessorTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::errorText;
using test_support::fixedProcessor;
using test_support::pageWithFrames;
using test_support::patchOf;

using Order = std::vector<std::string>;

TEST(PatchMoveOperations, MoveAfterPlacesTheNodeRightAfterItsSibling) {
    struct Row {
        Order before;
        std::string nodeId;
        std::string afterId;
        Order after;
    };
    // Moving forward is the delicate case, because taking the node out shifts its later siblings
    // down by one. For n, a, b with n after a, removing n leaves a at 0, so n goes to 1 and the
    // result is a, n, b. Moving backward needs no such shift: in a, b, c, n with n after b, n goes
    // to 2. Naming the node itself as afterId leaves the order alone.
    const std::vector<Row> rows = {
        {{"n", "a", "b"}, "n", "a", {"a", "n", "b"}},
        {{"a", "b", "n"}, "n", "a", {"a", "n", "b"}},
        {{"a", "n", "b"}, "n", "a", {"a", "n", "b"}},
        {{"a", "n", "b"}, "n", "n", {"a", "n", "b"}},
        {{"a", "b", "n"}, "n", "n", {"a", "b", "n"}},
        {{"a", "n", "b"}, "n", "b", {"a", "b", "n"}},
        {{"n", "a", "b", "c"}, "n", "c", {"a", "b", "c", "n"}},
        {{"a", "b", "c", "n"}, "n", "b", {"a", "b", "n", "c"}},
    };
    for (const Row& row : rows) {
        const AIPatch patch =
            patchOf(Json::array({{{"op", "moveAfter"}, {"nodeId", row.nodeId}, {"afterId", row.afterId}}}));
        const DesignDocument before = pageWithFrames(row.before);
        const Transaction transaction = fixedProcessor().transaction(patch, before);
        // Even rows that change nothing produce one reorder command, so a move is never dropped
        // from the transaction.
        ASSERT_EQ(transaction.commands.size(), 1u);
        EXPECT_NE(transaction.commands[0].as<ReorderNodeCommand>(), nullptr);
        EXPECT_EQ(childIds(fixedProcessor().preview(patch, before), "page-1"), row.after)
            << row.nodeId << " after " << row.afterId;
    }
}

TEST(PatchMoveOperations, MoveAfterASiblingUnderAnotherParentReparents) {
    // The page holds n and box, and box holds a and b, so the node and its new sibling start under
    // different parents.
    DesignDocument document = pageWithFrames({"n", "box"});
    for (const std::string id : {"a", "b"}) {
        test_support::attach(document, NodeID("box"), test_support::makeNode(id, NodeType::rect));
    }
    const AIPatch patch = patchOf(Json::array({{{"op", "moveAfter"}, {"nodeId", "n"}, {"afterId", "a"}}}));
    const Transaction transaction = fixedProcessor().transaction(patch, document);
    ASSERT_EQ(transaction.commands.size(), 1u);
    const auto* reparent = transaction.commands[0].as<ReparentNodeCommand>();
    ASSERT_NE(reparent, nullptr);
    EXPECT_EQ(reparent->toParentId, NodeID("box"));
    // The sibling a is at 0 in box, so n goes to 1. Since n was not among box's children, its
    // removal shifts nothing there.
    EXPECT_EQ(reparent->index, 1);
    const DesignDocument after = fixedProcessor().preview(patch, document);
    EXPECT_EQ(childIds(after, "box"), (Order{"a", "n", "b"}));
    EXPECT_EQ(childIds(after, "page-1"), (Order{"box"}));
}

TEST(PatchMoveOperations, MoveAfterReportsMissingTargets) {
    struct Row {
        std::string nodeId;
        std::string afterId;
        std::string text;
    };
    // The two quoted ids have different roles: the one after "failed for" is the node being moved,
    // and the last one is the target that could not be used. They coincide only when the moved
    // node itself is missing.
    const std::vector<Row> rows = {
        {"ghost", "a",
         "AI patch operation 0 'moveAfter' failed for 'ghost': AI patch references missing target 'ghost'."},
        {"a", "ghost",
         "AI patch operation 0 'moveAfter' failed for 'a': AI patch references missing target 'ghost'."},
        // A page has no parent to stand in.
        {"a", "page-1",
         "AI patch operation 0 'moveAfter' failed for 'a': AI patch references missing target 'page-1'."},
    };
    const DesignDocument document = pageWithFrames({"a", "b"});
    for (const Row& row : rows) {
        const AIPatch patch =
            patchOf(Json::array({{{"op", "moveAfter"}, {"nodeId", row.nodeId}, {"afterId", row.afterId}}}));
        EXPECT_EQ(errorText([&] { (void)fixedProcessor().transaction(patch, document); }), row.text);
    }
}

TEST(PatchMoveOperations, ReparentWithoutIndexMovesToTheEnd) {
    struct Row {
        std::string nodeId;
        Order pageAfter;
        Order boxAfter;
    };
    // In the second row box holds a and b and already contains a. It is removed first and then put
    // last, giving b, a, and the page keeps both its children.
    const std::vector<Row> rows = {
        // From another parent: appended as the last child.
        {"n", {"box"}, {"a", "b", "n"}},
        // Within its own parent: moved to the end.
        {"a", {"n", "box"}, {"b", "a"}},
    };
    for (const Row& row : rows) {
        DesignDocument document = pageWithFrames({"n", "box"});
        for (const std::string id : {"a", "b"}) {
            test_support::attach(document, NodeID("box"), test_support::makeNode(id, NodeType::rect));
        }
        const AIPatch patch = patchOf(
            Json::array({{{"op", "reparentNode"}, {"nodeId", row.nodeId}, {"targetParentId", "box"}}}));
        const DesignDocument after = fixedProcessor().preview(patch, document);
        // Checking the old parent too catches a node that is added to box but left behind on the
        // page.
        EXPECT_EQ(childIds(after, "page-1"), row.pageAfter) << row.nodeId;
        EXPECT_EQ(childIds(after, "box"), row.boxAfter) << row.nodeId;
    }
}

TEST(PatchMoveOperations, ReparentWithIndexUsesIt) {
    DesignDocument document = pageWithFrames({"n", "box"});
    for (const std::string id : {"a", "b"}) {
        test_support::attach(document, NodeID("box"), test_support::makeNode(id, NodeType::rect));
    }
    // Index 0 is a real position and must not be treated like a missing index, which would give a,
    // b, n instead.
    const AIPatch patch = patchOf(
        Json::array({{{"op", "reparentNode"}, {"nodeId", "n"}, {"targetParentId", "box"}, {"index", 0}}}));
    EXPECT_EQ(childIds(fixedProcessor().preview(patch, document), "box"), (Order{"n", "a", "b"}));
}

} // namespace
} // namespace zentik
