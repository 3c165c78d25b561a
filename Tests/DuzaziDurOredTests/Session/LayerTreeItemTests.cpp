/*
 * Checks that a tree of layer rows behaves as one value: equality covers the whole tree, a copy is
 * independent of its source, a row can be assigned from one of its own descendants, and very deep
 * chains can be compared, copied and destroyed. Trees are built from the bottom up, since layerRow
 * takes the finished children. The last test stands apart and covers the text names of the drop
 * placements.
 */
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

// The id doubles as the name, and the type follows from the children: rect for a leaf, frame for a
// row with children.
LayerTreeItem layerRow(const std::string& id, std::optional<NodeID> parentId,
                       std::vector<LayerTreeItem> children = {}) {
    const NodeType type = children.empty() ? NodeType::rect : NodeType::frame;
    return LayerTreeItem(id, id, type, std::move(parentId), PositioningMode::inFlow, LayoutDirection::column,
                         false, false, std::move(children));
}

// page > [content > [badge, stats > [card]], orb]
LayerTreeItem samplePageRow() {
    return layerRow(
        "page", std::nullopt,
        {layerRow("content", "page",
                  {layerRow("badge", "content"), layerRow("stats", "content", {layerRow("card", "stats")})}),
         layerRow("orb", "page")});
}

TEST(LayerTreeItemTest, RowsCompareEveryFieldAtEveryDepth) {
    const LayerTreeItem page = samplePageRow();
    EXPECT_EQ(page, samplePageRow());

    // Each variant changes one thing in a new tree, so a failure points to the field or depth that
    // the comparison missed. Here it is "stats", two levels below the page.
    LayerTreeItem lockedGrandchild = samplePageRow();
    lockedGrandchild.children[0].children[1].isLocked = true;
    EXPECT_NE(page, lockedGrandchild);

    LayerTreeItem hiddenGreatGrandchild = samplePageRow();
    hiddenGreatGrandchild.children[0].children[1].children[0].isHidden = true;
    EXPECT_NE(page, hiddenGreatGrandchild);

    LayerTreeItem reordered = samplePageRow();
    std::swap(reordered.children[0], reordered.children[1]);
    EXPECT_NE(page, reordered);

    // "orb" has no children in one tree and one in the other. Comparing from both sides catches a
    // comparison that walks only the children of its left operand.
    LayerTreeItem extraChild = samplePageRow();
    extraChild.children[1].children.push_back(layerRow("glow", "orb"));
    EXPECT_NE(page, extraChild);
    EXPECT_NE(extraChild, page);

    LayerTreeItem overlay = samplePageRow();
    overlay.children[1].positioning = PositioningMode::overlay;
    EXPECT_NE(page, overlay);
}

TEST(LayerTreeItemTest, CopiesAndAssignmentsKeepTheWholeTree) {
    const LayerTreeItem page = samplePageRow();
    LayerTreeItem copy(page);
    EXPECT_EQ(copy, page);
    // The source must keep its own "badge", which shows that the copy does not share its children.
    copy.children[0].children[0].name = "Badge";
    EXPECT_EQ(page.children[0].children[0].name, "badge");

    LayerTreeItem assigned = layerRow("other", std::nullopt);
    assigned = page;
    EXPECT_EQ(assigned, page);

    // A row may take the place of its own parent.
    LayerTreeItem parent = samplePageRow();
    // The source lies inside the target's own children, so they must not be destroyed before its
    // content has been taken out. Afterwards parent is "content".
    parent = std::move(parent.children[0]);
    EXPECT_EQ(parent, samplePageRow().children[0]);
    // The same by copy assignment: children[1] of "content" is "stats".
    parent = parent.children[1];
    EXPECT_EQ(parent, samplePageRow().children[0].children[1]);
}

// The chain has 100001 rows, "node-0" to "node-100000". One call per level could exhaust the
// stack, in the comparison and the copy as well as in the destructors that run when the chains go
// out of scope.
TEST(LayerTreeItemTest, DeepChainsCompareCopyAndReleaseWithoutRecursion) {
    constexpr int depth = 100000;
    auto chain = [] {
        LayerTreeItem bottom = layerRow("node-" + std::to_string(depth), "node-" + std::to_string(depth - 1));
        for (int level = depth - 1; level >= 0; --level) {
            std::optional<NodeID> parentId;
            if (level > 0) {
                parentId = NodeID("node-" + std::to_string(level - 1));
            }
            std::vector<LayerTreeItem> children;
            // Moving hands the chain built so far to its new parent; copying it would repeat all
            // lower rows at each level.
            children.push_back(std::move(bottom));
            bottom = layerRow("node-" + std::to_string(level), parentId, std::move(children));
        }
        return bottom;
    };
    const LayerTreeItem first = chain();
    LayerTreeItem second = chain();
    EXPECT_EQ(first, second);

    // Goes down to the leaf in a loop, so that the one difference lies at the far end of the
    // chain.
    LayerTreeItem* deepest = &second;
    while (!deepest->children.empty()) {
        deepest = &deepest->children[0];
    }
    deepest->isLocked = true;
    EXPECT_NE(first, second);

    const LayerTreeItem copy(first);
    EXPECT_EQ(copy, first);
}

TEST(LayerTreeItemTest, DropPlacementsAreNamedByTheirCases) {
    ASSERT_EQ(allCases<LayerDropPlacement>().size(), 2U);
    EXPECT_EQ(toText(LayerDropPlacement::before), "before");
    EXPECT_EQ(toText(LayerDropPlacement::inside), "inside");
    EXPECT_EQ(fromText<LayerDropPlacement>("inside"), LayerDropPlacement::inside);
    EXPECT_EQ(fromText<LayerDropPlacement>("before"), LayerDropPlacement::before);
    // Reading a name is case-sensitive, and an unknown name gives an empty optional instead of a
    // default placement.
    EXPECT_EQ(fromText<LayerDropPlacement>("Inside"), std::nullopt);
    EXPECT_EQ(fromText<LayerDropPlacement>("after"), std::nullopt);
}

} // namespace
} // namespace zentik
