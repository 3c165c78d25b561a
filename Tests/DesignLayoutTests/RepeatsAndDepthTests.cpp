/*
 * Checks that a node id is laid out once, at the first place the walk meets it, and that nesting
 * depth does not stop the engine. The repeats come in two forms: the same id listed twice among
 * children or pages, and a second table entry whose node carries the id of a sibling. Results are
 * keyed by node id, so the number of entries shows whether repeats were merged, and the frames
 * show which place won.
 */
#include "DesignLayout/TextMeasure.hpp"
#include "LayoutTesting.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentik {
namespace {

using namespace test_support;

TEST(RepeatedEntries, ARepeatedChildCountsAtItsFirstPlaceOnly) {
    DesignDocument document = pageDocument();
    DesignNode row = node("row");
    row.authored.layout.direction = LayoutDirection::row;
    row.authored.layout.gap = 10;
    attach(document, "page", row);
    attach(document, "row", fixedNode("a", 10, 10));
    attach(document, "row", fixedNode("c", 20, 10));
    attach(document, "row", fixedNode("b", 30, 10));
    // The children list is now a, c, b, c. The row's width is 10 + 10 + 20 + 10 + 30 = 80;
    // counting the second c as well would make it 110, and placing c last would move b forward to
    // 20.
    document.nodesById.update(NodeID("row"), [](DesignNode& node) { node.children.push_back(NodeID("c")); });

    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(layout.size(), 5u);
    EXPECT_EQ(frameOf(layout, "row"), (Rect{0, 0, 80, 10}));
    EXPECT_EQ(frameOf(layout, "a"), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(frameOf(layout, "c"), (Rect{20, 0, 20, 10}));
    EXPECT_EQ(frameOf(layout, "b"), (Rect{50, 0, 30, 10}));
}

TEST(RepeatedEntries, ARepeatedPageIsPlacedOnce) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("one", 1080, 100));
    document.pages.push_back(NodeID("one"));
    test_support::addRootPage(document, test_support::makePage("two", 800, 100));
    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(layout.size(), 2u);
    EXPECT_EQ(frameOf(layout, "one"), (Rect{0, 0, 1080, 100}));
    // The second page starts at 1080 + 120 = 1200. Placing the repeated page again would have
    // pushed it to 2400.
    EXPECT_EQ(frameOf(layout, "two"), (Rect{1200, 0, 800, 100}));
}

TEST(RepeatedEntries, NestedRepeatsLayOutOncePerNode) {
    // If each nested repeat were walked again, the work would multiply from level to level, so the
    // test also depends on repeats being skipped early enough.
    const DesignDocument document = test_support::duplicatedChildren(40);
    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(layout.size(), 41u);
    EXPECT_EQ(frameOf(layout, "frame-39"), (Rect{0, 0, 0, 0}));
}

// Table entries stored under other keys can carry the id of a sibling; a checked document allows that. Each
// id is laid out once, at its first place, however deep such pairs nest.
TEST(RepeatedEntries, EntriesSharingAnIdAreWalkedOnce) {
    constexpr int levels = 40;
    DesignDocument document = pageDocument();
    std::string parent = "page";
    for (int level = 0; level < levels; ++level) {
        const std::string shared = "node-" + std::to_string(level);
        const std::string alias = "alias-" + std::to_string(level);
        DesignNode original = hugging(node(shared));
        original.authored.layout.direction = LayoutDirection::column;
        original.authored.layout.padding = Insets(1);
        attach(document, parent, original);
        DesignNode twin = fixedNode(shared, 5, 5, NodeType::frame);
        twin.parentId = NodeID(parent);
        // The twin is stored under the alias but keeps the shared id, and it goes to the front of
        // the parent's list so that it is met before the original.
        document.nodesById.insertOrAssign(NodeID(alias), twin);
        document.nodesById.update(NodeID(parent), [&alias](DesignNode& node) {
            node.children.insert(node.children.begin(), NodeID(alias));
        });
        // The next level hangs below the original, found under the shared key, and not below the
        // twin.
        parent = shared;
    }
    attach(document, parent, text("leaf", "Hi"));

    const ResolvedLayout layout = layOut(document);
    // The entries are the page, 40 shared ids and the leaf, 42 in all; aliases add none. The leaf
    // is reached only through the originals, so their children must still be walked although the
    // twins hold the frames.
    EXPECT_EQ(layout.size(), static_cast<std::size_t>(levels + 2));
    // The first listed entry, the fixed twin, holds the shared id's place.
    EXPECT_EQ(frameOf(layout, "node-0"), (Rect{0, 0, 5, 5}));
}

// The first place of a shared id is the first in walk order: in-flow children are walked before floating
// ones, whatever their order in the children list.
TEST(RepeatedEntries, InFlowChildrenComeBeforeFloatingOnesInWalkOrder) {
    DesignDocument document = pageDocument();
    attach(document, "page", container("row", LayoutDirection::row, 200, 50, Insets(5)));
    DesignNode floatingTwin = fixedNode("x", 10, 10);
    floatingTwin.authored.layout.positioning = PositioningMode::absolute;
    floatingTwin.authored.layout.x = 7;
    floatingTwin.authored.layout.y = 9;
    floatingTwin.parentId = NodeID("row");
    document.nodesById.insertOrAssign(NodeID("x-floating"), floatingTwin);
    // The floating twin is listed before the in-flow node that is attached next, so list order
    // alone would choose the wrong one.
    document.nodesById.update(NodeID("row"),
                              [](DesignNode& row) { row.children.push_back(NodeID("x-floating")); });
    attach(document, "row", fixedNode("x", 30, 30));

    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(layout.size(), 3u);
    // The in-flow node wins with its 30 by 30 frame at the padding of 5; the twin would have given
    // 10 by 10 at (7, 9).
    EXPECT_EQ(frameOf(layout, "x"), (Rect{5, 5, 30, 30}));
}

// A walk that called itself for each level could exhaust the call stack at this depth, so the
// recursive reference is not used here and the expected size comes from the text at the bottom.
TEST(DeepDocuments, AHundredThousandLevelChainLaysOut) {
    const DesignDocument document = test_support::deep(100'000);
    const ResolvedLayout layout = layOut(document);
    ASSERT_EQ(layout.size(), document.nodesById.size());
    const Size bottom = textContentSize(*document.find(NodeID("text-100000")));
    // The outermost column has exactly the text's size, so no level of the chain may add anything
    // to it.
    EXPECT_EQ(frameOf(layout, "column-0").size(), bottom);
    EXPECT_EQ(globalFrameOf(layout, "text-100000"), (Rect{0, 0, bottom.width, bottom.height}));
}

} // namespace
} // namespace zentik
