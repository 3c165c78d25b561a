/*
 * Builds a document of forty nested levels that each list their child twice, then checks that
 * layout and removal handle a node once however often it is listed. Both calls finish in
 * reasonable time only if they do not follow the repeated entries.
 */
#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::test_support {
namespace {

// Forty levels that each list their child twice: a walk that followed every entry would take 2^40 steps.
constexpr std::size_t levels = 40;

TEST(RepeatedChildEntries, LayoutGivesEachNodeOneFrame) {
    const ResolvedLayout layout =
        LayoutEngine().layout(test_support::duplicatedChildren(levels), Size{1440, 900});
    // Counts frame-0 to frame-39 plus the one node that outlives the removal in the next test.
    EXPECT_EQ(layout.size(), levels + 1);
    EXPECT_NE(layout[NodeID("frame-" + std::to_string(levels - 1))], nullptr);
}

TEST(RepeatedChildEntries, RemovalTakesEachNodeOnce) {
    DesignDocument document = test_support::duplicatedChildren(levels);
    const std::vector<DesignNode> removed = document.removeNode(NodeID("frame-0"));
    ASSERT_EQ(removed.size(), levels);
    for (std::size_t level = 0; level < levels; ++level) {
        EXPECT_EQ(removed[level].id, NodeID("frame-" + std::to_string(level)));
    }
    EXPECT_EQ(document.nodesById.size(), 1U);
}

} // namespace
} // namespace zentik::test_support
