/*
 * Checks which nodes a marquee rectangle picks, two rectangle helpers, and the box around a set of
 * selected ids. The marquee tests walk a document together with its layout: the document gives
 * pages, children and flags, the layout gives canvas frames. They share one scene, and a test that
 * damages the document works on its own copy. Results are compared as ordered lists, so the order
 * in which nodes are met matters as much as which ones are taken.
 */
#include "DesignInteraction/MultiSelection.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using Ids = std::vector<NodeID>;

// Two pages side by side (the second starts at x 1120). The first holds a 100 x 100 frame at (100, 100) with
// two children, a frame without children, a leaf, a hidden group and a locked rectangle.
const Scene& marqueeScene() {
    // Children are placed relative to their parent: "a" ends up at canvas (110, 110) to (130, 130)
    // and "b" at (186, 110) to (196, 120).
    static const Scene scene = [] {
        DesignDocument document = pageDocument("page");
        test_support::addRootPage(document, test_support::makePage("page-2", 1000, 1000));
        attach(document, "page", placed("frame", 100, 100, 100, 100, NodeType::frame));
        attach(document, "frame", placed("a", 10, 10, 20, 20));
        attach(document, "frame", placed("b", 86, 10, 10, 10));
        attach(document, "page", placed("empty-frame", 500, 100, 50, 50, NodeType::frame));
        attach(document, "page", placed("leaf", 500, 500, 20, 20));
        DesignNode group = placed("hidden-group", 300, 300, 50, 50, NodeType::group);
        group.authored.isHidden = true;
        attach(document, "page", group);
        attach(document, "hidden-group", placed("hidden-leaf", 10, 10, 20, 20));
        DesignNode locked = placed("locked", 700, 100, 30, 30);
        locked.authored.isLocked = true;
        attach(document, "page", locked);
        attach(document, "page-2", placed("second", 100, 100, 20, 20));
        return laidOut(std::move(document));
    }();
    return scene;
}

TEST(MarqueeSelection, TakesWhatTheVisitRulesSay) {
    struct Row {
        std::string name;
        Rect marquee;
        Ids expected;
    };
    // A marquee 85 wide covers 85 of the frame's 100 units and takes the frame in place of its
    // children. At 84 it ends at x 184, short of "b" at 186, so only "a" is taken. The square from
    // 140 to 150 meets neither child and falls back to the frame. The leaf starts at 500, exactly
    // where its marquee ends, and a shared edge is no overlap.
    const std::vector<Row> rows{
        {"85 % of a frame with children takes the frame alone", {100, 100, 85, 100}, {"frame"}},
        {"84 % takes the children it touches", {100, 100, 84, 100}, {"a"}},
        {"only the empty area of a frame takes the frame", {140, 140, 10, 10}, {"frame"}},
        {"an edge touching a leaf takes nothing", {480, 480, 20, 20}, {}},
        {"a frame without children is taken on any overlap", {545, 145, 10, 10}, {"empty-frame"}},
        {"a hidden group and its children are never taken", {290, 290, 80, 80}, {}},
        {"a locked node is taken", {690, 90, 20, 20}, {"locked"}},
        {"two pages: earlier page first, never a page",
         {0, 0, 2500, 1000},
         {"frame", "empty-frame", "leaf", "locked", "second"}},
        {"zero width takes nothing", {100, 100, 0, 500}, {}},
    };
    const Scene& scene = marqueeScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MarqueeSelectionEngine().selectNodes(row.marquee, scene.document, scene.layout),
                  row.expected);
    }
}

TEST(MarqueeSelection, AListedChildWithoutNodeFailsTheWholeSelection) {
    Scene scene = marqueeScene();
    // Only the document copy changes; the layout was made before "ghost" was listed.
    edit(scene.document, "frame", [](DesignNode& frame) { frame.children.push_back(NodeID("ghost")); });
    try {
        // The marquee ends at y 150 and covers half of the frame, below the 85 % share, so the
        // children have to be visited and the bad entry is met.
        MarqueeSelectionEngine().selectNodes({0, 0, 2500, 150}, scene.document, scene.layout);
        ADD_FAILURE() << "expected childNotFound";
    } catch (const DesignDocumentError& error) {
        EXPECT_EQ(error, DesignDocumentError::childNotFound(NodeID("ghost")));
    }
}

TEST(MarqueeSelection, APageEntryWithoutNodeIsPassedOver) {
    Scene scene = marqueeScene();
    // An unknown page goes first and a repeat of "page" goes last. The result stays the same, so
    // the repeat adds no node a second time.
    scene.document.pages.insert(scene.document.pages.begin(), NodeID("no-such-page"));
    scene.document.pages.push_back(NodeID("page"));
    EXPECT_EQ(MarqueeSelectionEngine().selectNodes({0, 0, 2500, 1000}, scene.document, scene.layout),
              (Ids{"frame", "empty-frame", "leaf", "locked", "second"}));
}

TEST(RectAdditions, ContainingSpansTwoCornersInAnyOrder) {
    // The smaller x and y become the origin: (2, 5), with sides 10 - 2 = 8 and 9 - 5 = 4.
    EXPECT_EQ(rectContaining({10, 5}, {2, 9}), (Rect{2, 5, 8, 4}));
    EXPECT_EQ(rectContaining({2, 9}, {10, 5}), (Rect{2, 5, 8, 4}));
}

TEST(RectAdditions, SubstantiallyContainsComparesTheCoveredShare) {
    struct Row {
        std::string name;
        Rect receiver;
        Rect other;
        double threshold;
        bool expected;
    };
    // The share is the overlap area over the area of `other`. For the pair lying apart, both
    // overlap sides come to 100 - 200 = -100, whose product would look like full cover unless
    // negative sides are ruled out. The threshold -1 would let even a share of 0 pass, so those
    // rows show that rectangles without a positive size are refused whatever the threshold.
    const std::vector<Row> rows{
        {"exactly the threshold", {0, 0, 85, 100}, {0, 0, 100, 100}, 0.85, true},
        {"just under it", {0, 0, 84, 100}, {0, 0, 100, 100}, 0.85, false},
        {"apart on both axes", {200, 200, 100, 100}, {0, 0, 100, 100}, 0.85, false},
        {"zero-height other", {0, 0, 100, 100}, {10, 10, 10, 0}, -1, false},
        {"zero-width receiver", {0, 0, 0, 100}, {0, 0, 100, 100}, -1, false},
        {"negative-height other", {0, 0, 100, 100}, {10, 10, 10, -5}, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(substantiallyContains(row.receiver, row.other, row.threshold), row.expected);
    }
}

// No id with an entry means no box. Ids without one are dropped, while the others keep their order
// and repeats. In the last case "second" reaches from (1220, 100) to (1240, 120) and "a" from
// (110, 110) to (130, 130), so the box is 1240 - 110 = 1130 wide and 130 - 100 = 30 high.
TEST(SelectionBoundingBox, SpansTheFramesOfTheIdsWithEntries) {
    const Scene& scene = marqueeScene();
    const SelectionGeometry geometry;
    EXPECT_EQ(geometry.boundingBox({"ghost", "no-entry"}, scene.layout), std::nullopt);
    EXPECT_EQ(geometry.boundingBox({}, scene.layout), std::nullopt);
    EXPECT_EQ(geometry.boundingBox({"leaf"}, scene.layout), (SelectionBounds{{"leaf"}, {500, 500, 20, 20}}));
    // "second" lies on the second page, at x 1120 + 100.
    EXPECT_EQ(geometry.boundingBox({"second", "ghost", "a", "second"}, scene.layout),
              (SelectionBounds{{"second", "a", "second"}, {110, 100, 1130, 30}}));
}

} // namespace
} // namespace zentik
