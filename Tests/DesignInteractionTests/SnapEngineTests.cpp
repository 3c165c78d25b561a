/*
 * Checks how a moved or resized frame is pulled onto nearby lines: the edges and centres of pages
 * and of nodes that are not hidden. A result carries the adjusted frame, the shift of its origin,
 * and at most one guide per axis in the expected rows, naming the target whose line was met. The
 * first tests trace single snaps, ties, hidden subtrees, the minimum size and broken child lists.
 * The last sweeps move frames across a whole scene and require the shorter search routes to give
 * exactly the results of the full one.
 */
#include "DesignInteraction/SnapEngine.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zentik {

// Stands outside the unnamed namespace so that lookup through the type of the guide finds it. The
// target id is optional and is left out of the text when absent.
inline std::ostream& operator<<(std::ostream& out, const SnapGuide& guide) {
    out << '{' << toText(guide.axis) << ' ' << guide.position << ' ' << toText(guide.sourceAnchor) << "->"
        << toText(guide.targetAnchor);
    if (guide.targetNodeId) {
        out << ' ' << guide.targetNodeId->rawValue();
    }
    return out << '}';
}
inline void PrintTo(const SnapResult& result, std::ostream* out) {
    *out << "frame " << result.frame << " translation " << result.translation << " guides";
    for (const SnapGuide& guide : result.guides) {
        *out << ' ' << guide;
    }
}

namespace {

using namespace test_support;

using Excluded = std::unordered_set<NodeID>;

// The distance at which a line still pulls; a line exactly this far away counts as in reach.
constexpr double canvasTolerance = 6;
const SnapEngine engine{canvasTolerance};

// The page (lines at 0, 500 and 1000 on both axes), a rectangle "target" with x lines 200, 250, 300 and y
// lines 300, 325, 350, and a freeform "board" (x and y lines 600, 700, 800) holding "inside" (620, 640,
// 660). Nothing has a line between 860 and 995, so frames placed there snap on one axis only.
const Scene& snapScene() {
    // "inside" is placed at 20 within "board" at 600, which gives its first line at 620. The scene
    // is shared, so tests that alter the document or add pages copy it first.
    static const Scene scene = [] {
        DesignDocument document = pageDocument("page");
        attach(document, "page", placed("target", 200, 300, 100, 50));
        attach(document, "page", placed("board", 600, 600, 200, 200, NodeType::frame));
        attach(document, "board", placed("inside", 20, 20, 40, 40));
        return laidOut(std::move(document));
    }();
    return scene;
}

// The axis names the direction of the drawn line, not of the movement: a snap in x draws a
// vertical line, and `yGuide` below is its counterpart.
SnapGuide xGuide(double position, SnapAnchor source, SnapAnchor target, const std::string& id) {
    return {SnapAxis::vertical, position, source, target, NodeID(id)};
}
SnapGuide yGuide(double position, SnapAnchor source, SnapAnchor target, const std::string& id) {
    return {SnapAxis::horizontal, position, source, target, NodeID(id)};
}

TEST(SnapMove, ShiftsTheFrameOntoTheNearestLines) {
    struct Row {
        std::string name;
        Rect frame;
        Excluded excluding;
        SnapResult expected;
    };
    using A = SnapAnchor;
    // At 206 the left edge is 6 from 200 and moves; at 206.01 it stays. The frame 394 wide has its
    // left edge 3 from 200 and its right edge, 597, 3 from 600, and leading wins the tie. The
    // frame at 697 has its left edge 3 from 700 but its centre, 702, only 2 away, so the centre
    // decides and x becomes 695. Excluding "board" removes its line at 700 but not the line at 640
    // of its child "inside".
    const std::vector<Row> rows{
        {"a line exactly the tolerance away snaps",
         {206, 900, 30, 30},
         {},
         {{200, 900, 30, 30}, {-6, 0}, {xGuide(200, A::leading, A::leading, "target")}}},
        {"a line 6.01 away does not", {206.01, 900, 30, 30}, {}, {{206.01, 900, 30, 30}, {0, 0}, {}}},
        {"leading and trailing equally near: leading wins",
         {203, 900, 394, 30},
         {},
         {{200, 900, 394, 30}, {-3, 0}, {xGuide(200, A::leading, A::leading, "target")}}},
        {"the nearer line wins over the earlier one",
         {697, 900, 10, 10},
         {},
         {{695, 900, 10, 10}, {-2, 0}, {xGuide(700, A::centerX, A::centerX, "board")}}},
        {"nothing in reach leaves the frame", {40, 900, 30, 30}, {}, {{40, 900, 30, 30}, {0, 0}, {}}},
        {"the x guide comes before the y guide",
         {198, 302, 20, 20},
         {},
         {{200, 300, 20, 20},
          {2, -2},
          {xGuide(200, A::leading, A::leading, "target"), yGuide(300, A::top, A::top, "target")}}},
        {"a page's lines are targets",
         {497, 900, 30, 30},
         {},
         {{500, 900, 30, 30}, {3, 0}, {xGuide(500, A::leading, A::centerX, "page")}}},
        {"an excluded frame offers none of its lines",
         {697, 900, 10, 10},
         {NodeID("board")},
         {{697, 900, 10, 10}, {0, 0}, {}}},
        {"an excluded frame's children stay targets",
         {637, 900, 10, 10},
         {NodeID("board")},
         {{635, 900, 10, 10}, {-2, 0}, {xGuide(640, A::centerX, A::centerX, "inside")}}},
    };
    const Scene& scene = snapScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(engine.snapMove(row.frame, row.excluding, scene.document, scene.layout), row.expected);
    }
}

// Three nodes share the left edge 200: "outer" and its child "inner" on the first page, then "after" on it,
// and "abe" on a second page laid over the first. The guide names the node the walk meets first.
TEST(SnapMove, TiesGoToTheEarlierPageThenPreorder) {
    DesignDocument document = pageDocument("page");
    DesignNode second = test_support::makePage("page-2", 1000, 1000);
    // Without this the pages would not be sure to share an origin, and "abe" would not get the
    // left edge 200 that the tie needs.
    second.authored.layout.x = 0;
    test_support::addRootPage(document, second);
    attach(document, "page", placed("outer", 200, 100, 100, 100, NodeType::frame));
    attach(document, "outer", placed("inner", 0, 50, 20, 20));
    attach(document, "page", placed("after", 200, 400, 20, 20));
    attach(document, "page-2", placed("abe", 200, 600, 20, 20));
    const Scene scene = laidOut(std::move(document));
    // Confirms the tie before the snap is judged: if one of the four stood elsewhere, the result
    // would say nothing about which node goes first.
    for (const char* id : {"outer", "inner", "after", "abe"}) {
        ASSERT_EQ(scene.layout[NodeID(id)]->globalFrame.x, 200) << id;
    }
    // The left edge at 202 is 2 away from the shared line at 200.
    const SnapResult result = engine.snapMove({202, 900, 10, 10}, {}, scene.document, scene.layout);
    ASSERT_EQ(result.guides.size(), 1u);
    EXPECT_EQ(result.guides[0].targetNodeId, NodeID("outer"));
}

TEST(SnapMove, HiddenSubtreesOfferNoLines) {
    DesignDocument document = pageDocument("page");
    attach(document, "page", placed("veil", 300, 300, 100, 100, NodeType::frame));
    attach(document, "veil", placed("under", 20, 20, 10, 10));
    // The far edges lie at 319, one short of the lines of "under" at 320, while the lines of
    // "veil" at 300 and 350 are out of reach.
    const Rect frame{317, 317, 2, 2};
    const Scene shown = laidOut(document);
    // Shows first that the child does pull the frame while it is visible, so the unmoved frame
    // below can be put down to the hidden parent.
    EXPECT_EQ(engine.snapMove(frame, {}, shown.document, shown.layout).translation, (Point{1, 1}));

    // Only the parent is marked hidden; "under" itself is not, and still must offer no line.
    edit(document, "veil", [](DesignNode& veil) { veil.authored.isHidden = true; });
    const Scene hidden = laidOut(std::move(document));
    EXPECT_EQ(engine.snapMove(frame, {}, hidden.document, hidden.layout), (SnapResult{frame, {0, 0}, {}}));
}

TEST(SnapResize, SnapsOnlyTheDraggedEdgesThenKeepsTheMinimum) {
    struct Row {
        std::string name;
        Rect frame;
        ResizeHandle handle;
        SnapResult expected;
    };
    using A = SnapAnchor;
    // With the top handle, y goes from 302 to 300 and the height grows to 52, while x at 203 stays
    // although 200 is in reach. In the leading row the right edge is 205; snapping to 200 would
    // leave a width of 5, so x becomes 205 - 8 = 197 and the guide still marks 200. In the
    // trailing row the right edge lands at 195 + 8 = 203. The shift describes the origin alone, so
    // it is zero when only far edges move.
    const std::vector<Row> rows{
        {"top snaps the top edge alone",
         {203, 302, 50, 50},
         ResizeHandle::top,
         {{203, 300, 50, 52}, {0, -2}, {yGuide(300, A::top, A::top, "target")}}},
        {"bottomTrailing snaps both far edges",
         {150, 250, 52, 47},
         ResizeHandle::bottomTrailing,
         {{150, 250, 50, 50},
          {0, 0},
          {xGuide(200, A::trailing, A::leading, "target"), yGuide(300, A::bottom, A::top, "target")}}},
        {"leading below the minimum keeps the right edge and the guide",
         {203, 900, 2, 10},
         ResizeHandle::leading,
         {{197, 900, 8, 10}, {-6, 0}, {xGuide(200, A::leading, A::leading, "target")}}},
        {"trailing below the minimum keeps x",
         {195, 900, 2, 10},
         ResizeHandle::trailing,
         {{195, 900, 8, 10}, {0, 0}, {xGuide(200, A::trailing, A::leading, "target")}}},
        {"too small with nothing in reach, top and leading edges give way",
         {40, 900, 4, 4},
         ResizeHandle::topLeading,
         {{36, 896, 8, 8}, {-4, -4}, {}}},
        {"too small with nothing in reach, far edges give way",
         {40, 900, 4, 4},
         ResizeHandle::bottomTrailing,
         {{40, 900, 8, 8}, {0, 0}, {}}},
    };
    const Scene& scene = snapScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(engine.snapResize(row.frame, row.handle, {}, scene.document, scene.layout, Size{8, 8}),
                  row.expected);
    }
}

TEST(SnapEngine, FailsOnAChildListNamingAMissingNode) {
    Scene scene = snapScene();
    // The shared scene was copied above, and its layout stays as it was; only the document copy
    // lists the missing child.
    edit(scene.document, "board", [](DesignNode& board) { board.children.push_back(NodeID("ghost")); });
    const auto expected = DesignDocumentError::childNotFound(NodeID("ghost"));
    // No line is in reach of this frame, yet both calls must throw. A bad child list is reported
    // and not hidden by an early "nothing to snap to".
    EXPECT_EQ(thrown<DesignDocumentError>([&] {
                  engine.snapMove({40, 900, 4, 4}, {}, scene.document, scene.layout);
              }),
              expected);
    EXPECT_EQ(thrown<DesignDocumentError>([&] {
                  engine.snapResize({40, 900, 4, 4}, ResizeHandle::top, {}, scene.document, scene.layout,
                                    Size{8, 8});
              }),
              expected);
}

// Nested frames listing their child twice: each frame counts once, at its first place, and the walk ends.
TEST(SnapEngine, RepeatedChildEntriesCountOnce) {
    // Each level doubles the number of paths, so a walk that followed every repeat would meet the
    // deepest of the 40 frames about 2^39 times and not finish in practice.
    constexpr std::size_t levels = 40;
    DesignDocument document = test_support::duplicatedChildren(levels);
    for (std::size_t level = 0; level < levels; ++level) {
        edit(document, "frame-" + std::to_string(level), [level](DesignNode& frame) {
            frame.authored.layout.x = 0;
            frame.authored.layout.y = 0;
            // Gives every frame a right edge of its own, 2 apart: the outermost is 180 wide and
            // the deepest 102. The right edge alone then tells which frame was snapped to.
            frame.authored.layout.width = Dimension::fixed(static_cast<double>(100 + 2 * (levels - level)));
            frame.authored.layout.height = Dimension::fixed(100);
        });
    }
    const Scene scene = laidOut(std::move(document));
    const NodeID deepest("frame-" + std::to_string(levels - 1));
    const Rect deepestFrame = scene.layout[deepest]->globalFrame;
    // The probe starts 0.5 past the deepest right edge and ends 1 past it, so that edge is nearer
    // than the next frame's, which is 2 away. Its y of 2000 keeps it clear of the frames, which
    // are 100 high.
    const SnapResult result =
        engine.snapMove({deepestFrame.maxX() + 0.5, 2000, 0.5, 0.5}, {}, scene.document, scene.layout);
    ASSERT_EQ(result.guides.size(), 1u);
    EXPECT_EQ(result.guides[0].targetNodeId, deepest);
    EXPECT_EQ(result.frame.x, deepestFrame.maxX());
}

// The snap scene with a second page laid over the first, a twin of "target" on it and a hidden frame: lines
// shared across pages and nodes, so ties are common. Where the check keeps its proof, the walk keeps to the
// paths down to nodes with a line in reach; moves and resizes snap as with the whole walk.
TEST(SnapEngine, SnapsAsTheWholeWalkWhereTheProofIsKept) {
    // A copy, because the shared scene must not receive the extra page and nodes.
    DesignDocument document = snapScene().document;
    test_support::addRootPage(document, test_support::makePage("page-2", 1000, 1000));
    attach(document, "page-2", placed("twin", 200, 300, 100, 50));
    DesignNode veil = placed("veil", 400, 420, 60, 60, NodeType::frame);
    veil.authored.isHidden = true;
    attach(document, "page", veil);
    attach(document, "veil", placed("under-veil", 5, 5, 30, 30));
    const Scene scene = laidOut(std::move(document));
    // The same document with its proof no longer held, which serves as the reference that takes
    // the whole walk.
    const DesignDocument unproven = withoutProofKept(scene.document);
    std::size_t snapped = 0;
    // The second set removes the two frames with the most useful lines, so the agreement is also
    // checked when the nearest candidates are not allowed.
    for (const Excluded& excluding : {Excluded{}, Excluded{NodeID("target"), NodeID("board")}}) {
        // The grid starts 20 before the origin and goes 20 past 1000 in steps of 17, which gives
        // 62 positions per axis. An assertion stops at the first mismatch and prints the frame
        // that caused it.
        for (double y = -20; y <= 1020; y += 17) {
            for (double x = -20; x <= 1020; x += 17) {
                const Rect frame{x, y, 40, 25};
                const SnapResult moved = engine.snapMove(frame, excluding, scene.document, scene.layout);
                ASSERT_EQ(moved, engine.snapMove(frame, excluding, unproven, scene.layout)) << frame;
                for (const ResizeHandle handle : {ResizeHandle::topLeading, ResizeHandle::bottomTrailing}) {
                    ASSERT_EQ(
                        engine.snapResize(frame, handle, excluding, scene.document, scene.layout, {8, 8}),
                        engine.snapResize(frame, handle, excluding, unproven, scene.layout, {8, 8}))
                        << frame;
                }
                snapped += moved.guides.size();
            }
        }
    }
    // If both documents were in the same state, the sweep would have compared one route with
    // itself.
    EXPECT_TRUE(scene.document.integrityProof.holds());
    EXPECT_FALSE(unproven.integrityProof.holds());
    // Two routes that never snap would also agree, so at least one guide must have appeared.
    EXPECT_GT(snapped, 0u);
}

// The line index of the layout finds the snaps the pass over every frame finds, ties included: lines shared
// across pages and nodes, a hidden frame, and frames a layout does not make (a negative width, a line that is
// not a number, an infinite edge) all stand in the layout the index orders.
TEST(SnapEngine, TheLineIndexSnapsAsThePassOverEveryFrame) {
    DesignDocument document = snapScene().document;
    test_support::addRootPage(document, test_support::makePage("page-2", 1000, 1000));
    attach(document, "page-2", placed("twin", 200, 300, 100, 50));
    attach(document, "page-2", placed("backwards", 500, 500, 10, 10));
    attach(document, "page-2", placed("unplaced", 520, 520, 10, 10));
    attach(document, "page-2", placed("endless", 540, 540, 10, 10));
    DesignNode veil = placed("veil", 400, 420, 60, 60, NodeType::frame);
    veil.authored.isHidden = true;
    attach(document, "page", veil);
    attach(document, "veil", placed("under-veil", 5, 5, 30, 30));
    Scene scene = laidOut(std::move(document));
    // A negative width puts the second edge before the first: x runs from 700 back to 610, and y
    // from 140 back to 100. These three frames are written into the finished layout and must be in
    // place before the index below reads it.
    scene.layout.nodesById.at(NodeID("backwards")).globalFrame = {700, 140, -90, -40};
    // NaN compares false with every number, so an ordering that relied on plain comparisons would
    // not be consistent with this line among the others.
    scene.layout.nodesById.at(NodeID("unplaced")).globalFrame.x = std::nan("");
    scene.layout.nodesById.at(NodeID("endless")).globalFrame.height = std::numeric_limits<double>::infinity();
    // Built from this layout and document, so neither may change while the index is in use.
    const LayoutLineIndex lines(scene.layout, scene.document);
    // Ties go to the node the walk meets first, so the index needs that order to name the same
    // target.
    ASSERT_TRUE(lines.hasWalkOrder());
    std::size_t snapped = 0;
    // A small frame, whose lines' reaches overlap, and a wide one, whose lines lie far apart with targets
    // between them.
    for (const Size size : {Size{40, 25}, Size{330, 260}}) {
        for (const Excluded& excluding : {Excluded{}, Excluded{NodeID("target"), NodeID("board")}}) {
            // 81 positions per axis, for two sizes and two exclusion sets, make 26244 frames, each
            // moved once and resized by four handles.
            for (double y = -20; y <= 1020; y += 13) {
                for (double x = -20; x <= 1020; x += 13) {
                    const Rect frame{x, y, size.width, size.height};
                    // The index is an optional last argument; the same call without it is the
                    // reference.
                    const SnapResult moved =
                        engine.snapMove(frame, excluding, scene.document, scene.layout, &lines);
                    ASSERT_EQ(moved, engine.snapMove(frame, excluding, scene.document, scene.layout))
                        << frame;
                    // The two corners drag an edge on both axes, while trailing and top drag one
                    // edge each, so the lookup is also tried with one axis idle.
                    for (const ResizeHandle handle : {ResizeHandle::topLeading, ResizeHandle::bottomTrailing,
                                                      ResizeHandle::trailing, ResizeHandle::top}) {
                        ASSERT_EQ(
                            engine.snapResize(frame, handle, excluding, scene.document, scene.layout, {8, 8},
                                              &lines),
                            engine.snapResize(frame, handle, excluding, scene.document, scene.layout, {8, 8}))
                            << frame;
                    }
                    snapped += moved.guides.size();
                }
            }
        }
    }
    // Agreement counts for little if hardly any frame snaps, so well over a handful of guides is
    // required.
    EXPECT_GT(snapped, 100u);
}

// Reading is case-sensitive for anchors and axes alike: a capital first letter gives no value, not
// a near match.
TEST(SnapEngine, AnchorsAndAxesReadTheirExactTexts) {
    EXPECT_EQ(toText(SnapAnchor::centerX), "centerX");
    EXPECT_EQ(fromText<SnapAnchor>("centerX"), SnapAnchor::centerX);
    EXPECT_EQ(fromText<SnapAnchor>("CenterX"), std::nullopt);
    EXPECT_EQ(fromText<SnapAnchor>("bottom"), SnapAnchor::bottom);
    EXPECT_EQ(fromText<SnapAxis>("vertical"), SnapAxis::vertical);
    EXPECT_EQ(fromText<SnapAxis>("Horizontal"), std::nullopt);
}

} // namespace
} // namespace zentik
