/*
 * Checks the distance labels measured between a source frame and other frames, and between a node
 * and its container. Two scenes are laid out once and shared read-only, so a test that needs
 * unusual frames builds its own layout or passes rectangles directly. Whole label lists are
 * compared, which makes axis, direction, end points, distance and list order all part of the
 * contract. A sweep then holds the cheap yes-or-no test on two rectangles to the labels the full
 * measurement gives for the same pair.
 */
#include "DesignInteraction/MeasurementEngine.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using Labels = std::vector<MeasurementLabel>;

// The source (0, 0, 100, 50) and targets around it, on a page at the canvas origin.
const Scene& gapScene() {
    // Built on the first call and then shared by the tests that ask for it, which is why callers
    // get a const reference.
    static const Scene scene = [] {
        DesignDocument document = pageDocument();
        attach(document, "page", placed("source", 0, 0, 100, 50));
        attach(document, "page", placed("right", 150, 10, 20, 20));
        attach(document, "page", placed("left", -60, 0, 40, 40));
        attach(document, "page", placed("diagonal", 120, 80, 10, 10));
        attach(document, "page", placed("overlapping", 50, 10, 20, 20));
        attach(document, "page", placed("touching", 100, 10, 10, 10));
        return laidOut(std::move(document));
    }();
    return scene;
}

// The node on the left or above is `from`, whichever of the two is the source; `start` and `end`
// are canvas points on the two facing edges.
MeasurementLabel label(MeasurementAxis axis, const char* from, const char* to, Point start, Point end,
                       double distance) {
    return {axis, NodeID(from), NodeID(to), start, end, distance};
}

constexpr MeasurementAxis horizontal = MeasurementAxis::horizontal;
constexpr MeasurementAxis vertical = MeasurementAxis::vertical;

TEST(MeasurementGaps, OneLabelPerAxisWhereTheFramesLieApart) {
    struct Row {
        std::string target;
        Labels expected;
    };
    // Each label runs through the middle of the source: y 25 for horizontal ones, x 50 for
    // vertical ones. "left" spans x -60 to -20, so the gap to 0 is 20 and the target becomes
    // `from`. "diagonal" lies apart on both axes and gets 120 - 100 = 20 and 80 - 50 = 30.
    // Touching edges still give a label of 0, while an overlap gives none.
    const std::vector<Row> rows{
        {"right", {label(horizontal, "source", "right", {100, 25}, {150, 25}, 50)}},
        {"left", {label(horizontal, "left", "source", {-20, 25}, {0, 25}, 20)}},
        {"diagonal",
         {label(horizontal, "source", "diagonal", {100, 25}, {120, 25}, 20),
          label(vertical, "source", "diagonal", {50, 50}, {50, 80}, 30)}},
        {"overlapping", {}},
        {"touching", {label(horizontal, "source", "touching", {100, 25}, {100, 25}, 0)}},
    };
    const Scene& scene = gapScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(MeasurementEngine().distances("source", {NodeID(row.target)}, scene.layout), row.expected);
    }
}

TEST(MeasurementGaps, SkipTheSourceAndIdsWithoutEntriesAndKeepListOrder) {
    const Scene& scene = gapScene();
    // The list holds the source itself and an id the layout does not know; both drop out without
    // disturbing the order of the others. A source without an entry yields an empty list below.
    EXPECT_EQ(MeasurementEngine().distances("source", {"left", "source", "ghost", "right"}, scene.layout),
              (Labels{label(horizontal, "left", "source", {-20, 25}, {0, 25}, 20),
                      label(horizontal, "source", "right", {100, 25}, {150, 25}, 50)}));
    EXPECT_EQ(MeasurementEngine().distances("ghost", {"left", "right"}, scene.layout), Labels{});
}

// A gap between infinite edges is not a number and draws nothing.
TEST(MeasurementGaps, ADistanceThatIsNotANumberIsDropped) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    ResolvedLayout layout;
    // The right edge of "s" is 0 + infinity and the left edge of "t" is infinity, so the gap is
    // infinity - infinity. The entries are written by hand to get these edges.
    layout.nodesById[NodeID("s")] = {NodeID("s"), {}, {0, 0, infinity, 10}, {}};
    layout.nodesById[NodeID("t")] = {NodeID("t"), {}, {infinity, 0, 10, 10}, {}};
    EXPECT_EQ(MeasurementEngine().distances("s", {"t"}, layout), Labels{});
}

// The container sits at the canvas origin, so the children's local coordinates are also their
// canvas coordinates in the expected labels.
const Scene& containerScene() {
    static const Scene scene = [] {
        DesignDocument document = pageDocument();
        attach(document, "page", placed("container", 0, 0, 100, 100, NodeType::frame));
        attach(document, "container", placed("inset", 10, 20, 30, 40));
        attach(document, "container", placed("sticking-out", -5, 20, 30, 40));
        attach(document, "container", placed("flush", 0, 0, 100, 100));
        return laidOut(std::move(document));
    }();
    return scene;
}

// The cheap test passes a pair over only where the labels themselves hold nothing shorter than the limit, at
// the limit exactly, for touching and overlapping frames and for frames that are not finite.
TEST(MeasurementGaps, TheCheapTestPassesOverOnlyPairsWithoutAShorterLabel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Rect source{0, 0, 100, 50};
    // 50.3 - 50 in doubles comes out slightly below 0.3, so that target at the limit 0.3 shows
    // whether the cheap test rounds as the labels do.
    const std::vector<Rect> targets = {
        {150, 10, 20, 20}, {-60, 0, 40, 40},  {120, 80, 10, 10},   {50, 10, 20, 20},  {100, 10, 10, 10},
        {10, -30, 20, 20}, {10, 75, 20, 20},  {0.1, 50.3, 1, 1},   {nan, 80, 10, 10}, {150, 10, nan, 20},
        {nan, nan, 1, 1},  {-1e300, 0, 1, 1}, {1e300, 1e300, 1, 1}};
    const std::vector<double> limits = {0, 0.3, 10, 20, 25, 30, 50, 1e301};
    const MeasurementEngine engine;
    for (const Rect& target : targets) {
        Labels labels;
        // Labels are appended to the caller's list, so each target starts with a fresh one.
        engine.appendDistances(labels, NodeID("source"), source, NodeID("target"), target);
        for (const double limit : limits) {
            // Strictly shorter: "diagonal" measures 20 and 30, so the limit 20 expects false and
            // 25 expects true.
            bool shorter = false;
            for (const MeasurementLabel& label : labels) {
                shorter = shorter || label.distance < limit;
            }
            EXPECT_EQ(MeasurementEngine::mayMeasureShorter(source, target, limit), shorter)
                << target.x << ", " << target.y << ", " << target.width << ", " << target.height << " below "
                << limit;
        }
    }
}

TEST(MeasurementInsets, LeftRightTopBottomThroughTheNodesMiddle) {
    const Scene& scene = containerScene();
    // "inset" covers x 10 to 40 and y 20 to 60, so its middle is (25, 40). The far insets are 100
    // - 40 = 60 and 100 - 60 = 40.
    EXPECT_EQ(MeasurementEngine().distancesToContainer("inset", "container", scene.layout),
              (Labels{label(horizontal, "container", "inset", {0, 40}, {10, 40}, 10),
                      label(horizontal, "inset", "container", {40, 40}, {100, 40}, 60),
                      label(vertical, "container", "inset", {25, 0}, {25, 20}, 20),
                      label(vertical, "inset", "container", {25, 60}, {25, 100}, 40)}));
}

TEST(MeasurementInsets, AnEdgeStickingOutGetsNoLabelAndAFlushEdgeGetsZero) {
    const Scene& scene = containerScene();
    // This node spans x -5 to 25. Its left inset would be -5 and is left out, while the right one
    // is 100 - 25 = 75.
    EXPECT_EQ(MeasurementEngine().distancesToContainer("sticking-out", "container", scene.layout),
              (Labels{label(horizontal, "sticking-out", "container", {25, 40}, {100, 40}, 75),
                      label(vertical, "container", "sticking-out", {10, 0}, {10, 20}, 20),
                      label(vertical, "sticking-out", "container", {10, 60}, {10, 100}, 40)}));
    const Labels flush = MeasurementEngine().distancesToContainer("flush", "container", scene.layout);
    // Stops here on a wrong count, since the loop below would pass on an empty list.
    ASSERT_EQ(flush.size(), 4U);
    for (const MeasurementLabel& inset : flush) {
        EXPECT_EQ(inset.distance, 0);
    }
    EXPECT_EQ(MeasurementEngine().distancesToContainer("inset", "ghost", scene.layout), Labels{});
}

} // namespace
} // namespace zentik
