/*
 * Checks how a resolved layout behaves as a value: lookup by node id gives a pointer to the entry
 * or null, and equality goes by content. The two helpers feed these tests, turning an id and a
 * position into an entry and a list of entries into a layout. The remaining tests pin the texts
 * and the equality of the layout errors, and the constants of the module and the engine.
 */
#include "DesignLayout/DesignLayoutModule.hpp"
#include "DesignLayout/LayoutErrors.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "LayoutTesting.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Both rectangles and the transform take the same x and y, so entryAt("b", 3, 4) has ty 4, and
// equal arguments give equal entries.
ResolvedNodeLayout entryAt(const std::string& id, double x, double y) {
    return {NodeID(id), Rect{x, y, 10, 20}, Rect{x, y, 10, 20}, Transform2D::translation(x, y)};
}

ResolvedLayout layoutOf(const std::vector<ResolvedNodeLayout>& entries) {
    ResolvedLayout layout;
    for (const ResolvedNodeLayout& entry : entries) {
        // A repeated id replaces the earlier entry; plain insert would keep the first one.
        layout.nodesById.insert_or_assign(entry.nodeId, entry);
    }
    return layout;
}

TEST(ResolvedLayout, SubscriptGivesTheStoredEntryOrNone) {
    EXPECT_EQ(ResolvedLayout{}[NodeID("a")], nullptr);
    const ResolvedLayout layout = layoutOf({entryAt("a", 1, 2), entryAt("b", 3, 4)});
    ASSERT_NE(layout[NodeID("b")], nullptr);
    EXPECT_EQ(*layout[NodeID("b")], entryAt("b", 3, 4));
    EXPECT_EQ(layout[NodeID("c")], nullptr);
    EXPECT_EQ(layout[NodeID("")], nullptr);
}

TEST(ResolvedLayout, EqualityIgnoresStorageOrderAndSeesEveryCoordinate) {
    const ResolvedLayout forward = layoutOf({entryAt("a", 1, 2), entryAt("b", 3, 4), entryAt("c", 5, 6)});
    const ResolvedLayout backward = layoutOf({entryAt("c", 5, 6), entryAt("b", 3, 4), entryAt("a", 1, 2)});
    EXPECT_EQ(forward, backward);

    EXPECT_NE(forward, layoutOf({entryAt("a", 1, 2), entryAt("b", 3, 4)}));
    EXPECT_NE(forward, layoutOf({entryAt("a", 1, 2), entryAt("b", 3, 4), entryAt("d", 5, 6)}));
    ResolvedLayout moved = forward;
    // This is the next double above 4, so a comparison with a tolerance would miss the change.
    moved.nodesById.at(NodeID("b")).globalTransform.ty = 4.000000000000001;
    EXPECT_NE(forward, moved);
}

TEST(ResolvedLayout, CoordinatesCompareAsFloatingPointNumbers) {
    // 0.0 equals -0.0 although their bits differ, so a comparison of raw memory would fail here.
    EXPECT_EQ(layoutOf({entryAt("a", 0.0, 1)}), layoutOf({entryAt("a", -0.0, 1)}));
    const ResolvedLayout withNaN = layoutOf({entryAt("a", std::numeric_limits<double>::quiet_NaN(), 1)});
    // NaN is unequal to itself. The same object stands on both sides, so an equality that took a
    // shortcut by address would fail.
    EXPECT_NE(withNaN, withNaN);
}

TEST(LayoutError, DescriptionsAreTheFixedTexts) {
    EXPECT_STREQ(LayoutError::nodeNotFound(NodeID("hero")).what(), "Layout could not find node 'hero'.");
    EXPECT_STREQ(LayoutError::invalidPage(NodeID("hero")).what(),
                 "Node 'hero' is listed as a page but is not a Page node.");
    EXPECT_STREQ(LayoutError::missingPage().what(), "Layout requires at least one page.");
    EXPECT_STREQ(LayoutError::nodeNotFound(NodeID("it's")).what(), "Layout could not find node 'it's'.");
}

TEST(LayoutError, EqualityComparesCaseAndPayload) {
    EXPECT_EQ(LayoutError::nodeNotFound(NodeID("a")), LayoutError::nodeNotFound(NodeID("a")));
    EXPECT_NE(LayoutError::nodeNotFound(NodeID("a")), LayoutError::nodeNotFound(NodeID("b")));
    EXPECT_NE(LayoutError::nodeNotFound(NodeID("a")), LayoutError::invalidPage(NodeID("a")));
    EXPECT_EQ(LayoutError::missingPage(), LayoutError::missingPage());
    // An empty id must not pass for no id: the case counts as well as the payload.
    EXPECT_NE(LayoutError::missingPage(), LayoutError::invalidPage(NodeID("")));
    EXPECT_NE(LayoutError::missingPage(), LayoutError::nodeNotFound(NodeID("")));
}

TEST(DesignLayoutModule, NamesItselfAndTheModulesItBuildsOn) {
    EXPECT_EQ(DesignLayoutModule::name, "DesignLayout");
    EXPECT_EQ(DesignLayoutModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DesignLayoutModule::foundationModuleName, "DesignFoundation");
    EXPECT_EQ(LayoutEngine::derivedPageGap, 120.0);
}

} // namespace
} // namespace zentik
