/*
 * Checks which node a point on the canvas hits when siblings, pages, hidden nodes and locked nodes
 * compete for it. A table runs HitTestEngine over one stacked scene and two damaged variants,
 * expecting no node, a node with its global frame, or a document error. A second test sweeps a
 * grid of points and compares the answers for a document that keeps its integrity proof with those
 * for a copy that does not.
 */
#include "DesignInteraction/HitTestEngine.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// The first flag lets a locked node be the answer, the second lets a page be one. With both off, a
// point on either falls through to whatever else qualifies beneath it.
constexpr HitTestOptions canvasOptions{true, false};
constexpr HitTestOptions strictOptions{false, false};
constexpr HitTestOptions everythingOptions{true, true};

// Two pages, the second placed over the right half of the first. On the first page a 400 x 400 frame holds
// pairs of overlapping siblings in separate spots, a child reaching outside it, a hidden frame and a locked
// one.
DesignDocument stackingDocument() {
    DesignDocument document = pageDocument("page");
    DesignNode secondPage = test_support::makePage("page-2", 1000, 1000);
    // The second page begins at x 500 and the first ends at 1000, so they share the strip between.
    secondPage.authored.layout.x = 500;
    test_support::addRootPage(document, secondPage);

    attach(document, "page", placed("parent", 0, 0, 400, 400, NodeType::frame));
    attach(document, "parent", placed("flow-a", 10, 10, 50, 50));
    attach(document, "parent", placed("flow-b", 30, 30, 50, 50));
    // Listed before flow-c at the same spot, so list order alone would choose flow-c; only the
    // positioning mode can bring the overlay to the front.
    attach(document, "parent", positioned(placed("overlay-1", 100, 10, 50, 50), PositioningMode::overlay));
    attach(document, "parent", placed("flow-c", 100, 10, 50, 50));
    attach(document, "parent", positioned(placed("absolute-1", 200, 10, 50, 50), PositioningMode::absolute));
    attach(document, "parent", placed("flow-d", 200, 10, 50, 50));
    attach(document, "parent", positioned(placed("overlay-2", 300, 10, 50, 50), PositioningMode::overlay));
    attach(document, "parent", positioned(placed("absolute-2", 300, 10, 50, 50), PositioningMode::absolute));
    attach(document, "parent", placed("edge", 10, 200, 50, 50));
    attach(document, "parent", placed("outside", 450, 10, 20, 20));
    DesignNode hidden = placed("hidden-frame", 10, 300, 80, 80, NodeType::frame);
    hidden.authored.isHidden = true;
    attach(document, "parent", hidden);
    // Not hidden itself. It fills the hidden frame, so a hit on it would show that the search had
    // entered a hidden subtree.
    attach(document, "hidden-frame", placed("hidden-child", 0, 0, 80, 80));
    DesignNode locked = placed("locked", 200, 200, 100, 100, NodeType::frame);
    locked.authored.isLocked = true;
    attach(document, "parent", locked);
    attach(document, "locked", placed("locked-child", 10, 10, 20, 20));

    // Page coordinates (800, 500) here and (300, 500) on the second page, which starts at x 500,
    // are the same spot, so behind and front coincide exactly.
    attach(document, "page", placed("behind", 800, 500, 50, 50));
    attach(document, "page", placed("under", 650, 650, 100, 100));
    attach(document, "page-2", placed("front", 300, 500, 50, 50));
    return document;
}

Scene stacking() {
    return laidOut(stackingDocument());
}

// The frame's layout entry is gone while its children keep theirs.
Scene stackingWithoutParentEntry() {
    Scene scene = stacking();
    // The children still have frames under the point, so the expected miss shows that a node
    // without an entry closes off its whole subtree.
    scene.layout.nodesById.erase(NodeID("parent"));
    return scene;
}

// Laid out, then given a text node with a child: the document no longer passes the integrity check.
Scene stackingWithBrokenTree() {
    DesignDocument document = stackingDocument();
    attach(document, "page", placed("label", 600, 10, 50, 20, NodeType::text));
    Scene scene = laidOut(document);
    // Attached after the layout was made, so the layout knows nothing of this child and only the
    // document breaks the rule.
    attach(scene.document, "label", placed("inside-label", 0, 0, 5, 5));
    return scene;
}

struct None {};
using Expected = std::variant<None, std::string, DesignDocumentError>;

struct HitRow {
    std::string name;
    // A function rather than a scene, so the scene is built when the row runs and not while the
    // table is set up.
    Scene (*scene)();
    Point point;
    HitTestOptions options;
    Expected expected; // no node, the node hit, or the error thrown
};

std::string rowName(const testing::TestParamInfo<HitRow>& info) {
    return info.param.name;
}

class HitTest : public testing::TestWithParam<HitRow> {};

TEST_P(HitTest, AnswersTheFrontmostQualifyingNode) {
    const HitRow& row = GetParam();
    const Scene scene = row.scene();
    std::optional<HitTestResult> result;
    try {
        result = HitTestEngine().hitTest(row.point, scene.document, scene.layout, row.options);
    } catch (const DesignDocumentError& error) {
        // An unexpected error fails the row with its text. The return below matters as well, since
        // result is still empty here.
        ASSERT_TRUE(std::holds_alternative<DesignDocumentError>(row.expected)) << error.what();
        EXPECT_EQ(error, std::get<DesignDocumentError>(row.expected));
        return;
    }
    ASSERT_FALSE(std::holds_alternative<DesignDocumentError>(row.expected)) << "nothing was thrown";
    if (std::holds_alternative<None>(row.expected)) {
        // The message is evaluated only if the check fails, which means that result holds a node.
        EXPECT_EQ(result, std::nullopt) << result->nodeId.rawValue();
        return;
    }
    ASSERT_TRUE(result.has_value());
    const NodeID expectedId(std::get<std::string>(row.expected));
    EXPECT_EQ(result->nodeId, expectedId) << result->nodeId.rawValue();
    ASSERT_NE(scene.layout[expectedId], nullptr);
    EXPECT_EQ(result->frame, scene.layout[expectedId]->globalFrame);
}

// Edges count as inside: edge spans x 10 to 60, so 60 hits it and 60.5 falls to its parent. At
// (700, 700) the later page is in front but may not be the answer, so the search goes on to the
// earlier page and finds under. The broken tree fails even at (-5, 10), where no node lies, so the
// document is checked whatever the point.
INSTANTIATE_TEST_SUITE_P(
    Rows, HitTest,
    testing::Values(
        HitRow{"LaterOfTwoInFlowSiblings", stacking, {40, 40}, canvasOptions, std::string("flow-b")},
        HitRow{"OverlayListedFirstBeatsInFlow", stacking, {120, 30}, canvasOptions, std::string("overlay-1")},
        HitRow{"AbsoluteBeatsInFlow", stacking, {220, 30}, canvasOptions, std::string("absolute-1")},
        HitRow{"OverlayBeatsAbsolute", stacking, {320, 30}, canvasOptions, std::string("overlay-2")},
        HitRow{"LaterPageWinsWherePagesOverlap", stacking, {820, 520}, canvasOptions, std::string("front")},
        HitRow{"RightEdgeHits", stacking, {60, 225}, canvasOptions, std::string("edge")},
        HitRow{"BottomEdgeHits", stacking, {35, 250}, canvasOptions, std::string("edge")},
        HitRow{"JustPastTheEdgeGivesTheParent", stacking, {60.5, 225}, canvasOptions, std::string("parent")},
        HitRow{"ChildOutsideItsParent", stacking, {460, 20}, canvasOptions, std::string("outside")},
        HitRow{"HiddenFrameGivesItsParent", stacking, {50, 340}, canvasOptions, std::string("parent")},
        HitRow{
            "UnlockedChildOfALockedNode", stacking, {215, 215}, strictOptions, std::string("locked-child")},
        HitRow{
            "LockedNodesEmptyAreaGivesItsParent", stacking, {280, 280}, strictOptions, std::string("parent")},
        HitRow{"LockedNodeWhenAllowed", stacking, {280, 280}, canvasOptions, std::string("locked")},
        HitRow{"PageAreaTriesTheEarlierPage", stacking, {700, 700}, canvasOptions, std::string("under")},
        HitRow{"PageWhenAllowed", stacking, {700, 700}, everythingOptions, std::string("page-2")},
        HitRow{"NothingUnderThePoint", stacking, {-5, 10}, everythingOptions, None{}},
        HitRow{"NoLayoutEntryHidesTheSubtree", stackingWithoutParentEntry, {40, 40}, canvasOptions, None{}},
        HitRow{"BrokenTreeFailsWithItsError",
               stackingWithBrokenTree,
               {-5, 10},
               canvasOptions,
               DesignDocumentError::textCannotHaveChildren(NodeID("label"))}),
    rowName);

// Every 10 points over the first page's nodes, where the pages overlap and past the edges, with every option
// set: where the check keeps its
// proof, keeping to the paths down to the frames under the point answers as the whole walk does.
TEST(HitTestEngine, AnswersAsTheWholeWalkWhereTheProofIsKept) {
    const Scene scene = stacking();
    // Both runs share one layout, so a difference can come only from the way the document is
    // searched.
    const DesignDocument unproven = withoutProofKept(scene.document);
    const HitTestEngine engine;
    std::size_t hits = 0;
    for (const HitTestOptions options : {canvasOptions, strictOptions, everythingOptions}) {
        for (double y = -10; y <= 760; y += 10) {
            for (double x = -10; x <= 1010; x += 10) {
                const std::optional<HitTestResult> kept =
                    engine.hitTest({x, y}, scene.document, scene.layout, options);
                // Fatal, so the sweep of 78 by 103 points for three option sets stops at the first
                // difference instead of reporting thousands.
                ASSERT_EQ(kept, engine.hitTest({x, y}, unproven, scene.layout, options)) << Point{x, y};
                hits += kept ? 1 : 0;
            }
        }
    }
    // Without these checks the comparison could pass for nothing: both documents might take the
    // same path, or no point might hit a node.
    EXPECT_TRUE(scene.document.integrityProof.holds());
    EXPECT_FALSE(unproven.integrityProof.holds());
    EXPECT_GT(hits, 0u);
}

} // namespace
} // namespace zentik
