#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/DocumentErrors.hpp"
#include "ErrorCapture.hpp"
#include "HostileDocuments.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik::test_support {
namespace {

TEST(ParentCycle, RemovalEndsWithTheIntegrityErrorOfTheOtherNode) {
    DesignDocument document = parentCycle();
    const auto error = thrownBy<DesignDocumentError>([&] { document.removeNode(NodeID("x")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, DesignDocumentError::unreachableNode(NodeID("y")));
}

// The upward walk from x never reaches rect-1; it stops after as many steps as the table has nodes.
TEST(ParentCycle, MovingANodeIntoTheCycleIsRefused) {
    CommandBus bus(parentCycle());
    const std::vector<AnyEditorCommand> moves{ReparentNodeCommand(NodeID("rect-1"), NodeID("x"), 0),
                                              ReparentAsOverlayCommand(NodeID("rect-1"), NodeID("x"), 5, 5)};
    for (const AnyEditorCommand& move : moves) {
        SCOPED_TRACE(move.label());
        const auto error = thrownBy<CommandError>([&] { bus.dispatch(move); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CommandError::invalidParent(NodeID("x")));
    }
    EXPECT_EQ(bus.document(), parentCycle());
}

// Moving x out of the cycle onto the page is allowed by the command's own checks; the closing integrity check
// then finds y cut off, and nothing is committed.
TEST(ParentCycle, MovingACycleNodeOntoThePageFailsTheClosingCheck) {
    CommandBus bus(parentCycle());
    const std::vector<AnyEditorCommand> moves{ReparentNodeCommand(NodeID("x"), NodeID("page-1"), 0),
                                              ReparentAsOverlayCommand(NodeID("x"), NodeID("page-1"), 5, 5)};
    for (const AnyEditorCommand& move : moves) {
        SCOPED_TRACE(move.label());
        const auto error = thrownBy<DesignDocumentError>([&] { bus.dispatch(move); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, DesignDocumentError::unreachableNode(NodeID("y")));
    }
    EXPECT_EQ(bus.document(), parentCycle());
    EXPECT_EQ(bus.undoCount(), 0U);
}

} // namespace
} // namespace zentik::test_support
