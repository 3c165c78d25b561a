/*
 * Puts the shared 20,000-column chain through integrity checking, JSON, layout, removal and
 * command dispatch, operations that must get from one end of it to the other on a small stack.
 * Tests that edit start from a copy, in a local document or inside a CommandBus, because
 * deepChain() hands the same object to every test and also serves as the expected value after a
 * round trip or an undo.
 */
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "ErrorCapture.hpp"
#include "HostileDocuments.hpp"
#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::test_support {
namespace {

TEST(DeepChain, PassesTheIntegrityCheck) {
    EXPECT_NO_THROW(deepChain().validateTreeIntegrity());
}

TEST(DeepChain, WritesAndReadsBackEqual) {
    const std::string text = writeJSON(toJSON(deepChain()));
    const JsonDocument parsed = JsonDocument::parse(text);
    EXPECT_EQ(fromJSON<DesignDocument>(JsonReader(parsed)), deepChain());
}

TEST(DeepChain, LaysOutEveryLevel) {
    const ResolvedLayout layout = LayoutEngine().layout(deepChain(), Size{1440, 900});
    // One entry for each node: 20,000 columns, the page above them and the text below, 20,002 in
    // all.
    EXPECT_EQ(layout.size(), deepChainLength + 2);
    const ResolvedNodeLayout* top = layout[topColumnId];
    const ResolvedNodeLayout* deepest = layout[deepestNodeId];
    ASSERT_NE(top, nullptr);
    ASSERT_NE(deepest, nullptr);
    // Hug columns without padding take their one child's size and place it at their own origin.
    EXPECT_GT(deepest->frame.size().width, 0);
    EXPECT_EQ(top->globalFrame, deepest->globalFrame);
}

TEST(DeepChain, RemovingTheTopTakesTheWholeChainInPreorder) {
    DesignDocument document = deepChain();
    const std::vector<DesignNode> removed = document.removeNode(topColumnId);
    // The columns and the text, 20,001 nodes; the page is not part of the removed subtree.
    ASSERT_EQ(removed.size(), deepChainLength + 1);
    EXPECT_EQ(removed.front().id, topColumnId);
    // Preorder puts column-n at index n, so column-19999 sits at index 19,999 and the text follows
    // it.
    EXPECT_EQ(removed[deepChainLength - 1].id, deepestColumnId);
    EXPECT_EQ(removed.back().id, deepestNodeId);
    EXPECT_EQ(document.nodesById.size(), 1U);
    EXPECT_TRUE(document.find(NodeID("page-1"))->children.empty());
}

// The upward walk from the deepest column reaches the top column only after the whole chain.
TEST(DeepChain, MovingTheTopUnderItsDeepestDescendantIsRefused) {
    CommandBus bus(deepChain());
    const std::vector<AnyEditorCommand> moves{ReparentNodeCommand(topColumnId, deepestColumnId, 0),
                                              ReparentAsOverlayCommand(topColumnId, deepestColumnId, 0, 0)};
    for (const AnyEditorCommand& move : moves) {
        SCOPED_TRACE(move.label());
        const auto error = thrownBy<CommandError>([&] { bus.dispatch(move); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CommandError::invalidParent(deepestColumnId));
    }
    // A refused command must leave no undo step behind.
    EXPECT_EQ(bus.undoCount(), 0U);
}

TEST(DeepChain, DispatchesAndUndoesAnEditAtTheBottom) {
    CommandBus bus(deepChain());
    bus.dispatch(UpdateTextCommand(deepestNodeId, "Changed"));
    EXPECT_EQ(bus.document().find(deepestNodeId)->authored.text, "Changed");
    bus.undo();
    // Comparing the whole document shows that undo restored the text and left no other change.
    EXPECT_EQ(bus.document(), deepChain());
}

} // namespace
} // namespace zentik::test_support
