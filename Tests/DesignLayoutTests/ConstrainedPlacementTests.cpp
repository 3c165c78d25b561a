/*
 * Checks the frames that children get from constraints, from an authored position and from a fill
 * width. The first part is a table: each row goes straight to constrainedFrame() with a single
 * child and a container rectangle, without laying out a document. The later tests attach nodes
 * under a page, lay the whole document out and read the frames back by node id. They compare
 * in-flow children, which are placed inside the padding, with floating ones, which are placed
 * against the parent's outer box.
 */
#include "DesignLayout/ConstrainedPlacement.hpp"
#include "LayoutTesting.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using H = HorizontalConstraint;
using V = VerticalConstraint;

// One case: the container, the child's constraints, authored position and size go in, and
// `expected` must come out. The expected frame includes the container's origin, so x 10 in a
// container at 20 becomes 30.
struct ConstraintRow {
    std::string name;
    Rect container;
    H horizontal;
    V vertical;
    // The parent size against which x and y are read. Without it there is no far edge, centre or
    // ratio to keep, and the child lands at the container's origin plus x and y, whatever its
    // constraints.
    std::optional<Size> referenceSize;
    std::optional<double> x;
    std::optional<double> y;
    Size childSize;
    Rect expected;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const ConstraintRow& row, std::ostream* out) { *out << row.name; }
};

class Constraints : public ::testing::TestWithParam<ConstraintRow> {};

// The child is not attached to the document; constrainedFrame() gets it directly, together with a
// measurer built on the otherwise plain page.
TEST_P(Constraints, PinTheChildRelativeToItsReferenceSize) {
    const ConstraintRow& row = GetParam();
    DesignDocument document = pageDocument();
    DesignNode child = fixedNode("child", row.childSize.width, row.childSize.height);
    child.authored.layout.x = row.x;
    child.authored.layout.y = row.y;
    child.authored.layout.constraints = LayoutConstraints{row.horizontal, row.vertical, row.referenceSize};
    const LayoutContext context{{1440, 900}};
    NodeMeasurer measurer(document, context);
    EXPECT_EQ(constrainedFrame(child, row.container, measurer), row.expected);
}

// The area left inside an inset of 20 in a 400 by 300 box. Its origin is not zero, so the rows
// using it also fail if the container's origin is forgotten.
const Rect inner{20, 20, 360, 260};

// Right: 300 - 250 - 40 leaves 10 to the far edge, so x is 380 - 10 - 40 = 330. Center: the
// child's centre 130 + 20 lies on the reference centre 150, so it must lie on the container's
// centre 200, giving x 180. Scale: 600 / 300 doubles x to 60 and the width to 80. A reference
// extent of zero or less gives no usable ratio, so scaling uses 1, while Right still works by
// difference: 360 - 0 + 30 = 390. GoogleTest needs the row names to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, Constraints,
    ::testing::Values(
        ConstraintRow{
            "Left", inner, H::left, V::top, Size{300, 200}, 10.0, 15.0, {100, 50}, {30, 35, 100, 50}},
        ConstraintRow{"RightKeepsTheFarEdgeDistance",
                      inner,
                      H::right,
                      V::top,
                      Size{300, 260},
                      250.0,
                      0.0,
                      {40, 10},
                      {330, 20, 40, 10}},
        ConstraintRow{"CenterKeepsTheCentreOffset",
                      inner,
                      H::center,
                      V::top,
                      Size{300, 260},
                      130.0,
                      0.0,
                      {40, 10},
                      {180, 20, 40, 10}},
        ConstraintRow{"ScaleMultipliesPositionAndWidth",
                      {0, 0, 600, 260},
                      H::scale,
                      V::top,
                      Size{300, 260},
                      30.0,
                      5.0,
                      {40, 10},
                      {60, 5, 80, 10}},
        ConstraintRow{"BottomKeepsTheFarEdgeDistance",
                      {0, 0, 360, 260},
                      H::left,
                      V::bottom,
                      Size{360, 200},
                      0.0,
                      150.0,
                      {40, 30},
                      {0, 210, 40, 30}},
        ConstraintRow{"VerticalCenter",
                      {0, 0, 360, 260},
                      H::left,
                      V::center,
                      Size{360, 200},
                      0.0,
                      50.0,
                      {40, 20},
                      {0, 80, 40, 20}},
        ConstraintRow{"VerticalScale",
                      {0, 0, 360, 520},
                      H::left,
                      V::scale,
                      Size{360, 260},
                      0.0,
                      10.0,
                      {40, 20},
                      {0, 20, 40, 40}},
        ConstraintRow{"ZeroReferenceWidthScalesByOne",
                      {0, 0, 360, 260},
                      H::scale,
                      V::top,
                      Size{0, 260},
                      30.0,
                      0.0,
                      {40, 10},
                      {30, 0, 40, 10}},
        ConstraintRow{"ZeroReferenceWidthRightGivesContainerPlusX",
                      {0, 0, 360, 260},
                      H::right,
                      V::top,
                      Size{0, 260},
                      30.0,
                      0.0,
                      {40, 10},
                      {390, 0, 40, 10}},
        ConstraintRow{"NegativeReferenceHeightScalesByOne",
                      {0, 0, 360, 260},
                      H::left,
                      V::scale,
                      Size{360, -10},
                      0.0,
                      7.0,
                      {40, 10},
                      {0, 7, 40, 10}},
        ConstraintRow{"RightWithoutReferenceKeepsTheAuthoredPosition",
                      inner,
                      H::right,
                      V::bottom,
                      std::nullopt,
                      37.0,
                      41.0,
                      {100, 50},
                      {57, 61, 100, 50}},
        ConstraintRow{"CenterWithoutReferenceKeepsTheAuthoredPosition",
                      inner,
                      H::center,
                      V::center,
                      std::nullopt,
                      37.0,
                      41.0,
                      {100, 50},
                      {57, 61, 100, 50}},
        ConstraintRow{"ScaleWithoutReferenceKeepsTheAuthoredPosition",
                      inner,
                      H::scale,
                      V::scale,
                      std::nullopt,
                      37.0,
                      41.0,
                      {100, 50},
                      {57, 61, 100, 50}},
        ConstraintRow{"MissingPositionCountsAsZero",
                      inner,
                      H::right,
                      V::bottom,
                      Size{360, 260},
                      std::nullopt,
                      std::nullopt,
                      {100, 50},
                      {20, 20, 100, 50}}),
    [](const auto& info) { return info.param.name; });

// Works on its own copy of the node and returns it. The positioning is overwritten too, so leaving
// out the last argument puts the node in flow whatever it held before.
DesignNode placed(DesignNode node, std::optional<double> x, std::optional<double> y,
                  PositioningMode positioning = PositioningMode::inFlow) {
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    node.authored.layout.positioning = positioning;
    return node;
}

TEST(FreeformPlacement, InFlowChildrenSitInsidePaddingFloatingOnesOnTheOuterBox) {
    DesignDocument document = pageDocument();
    // The last argument spaces out the children of a row, as the next test shows; in a freeform
    // parent its 50 must not show in any frame.
    attach(document, "page", container("parent", LayoutDirection::freeform, 400, 300, Insets(20), 50));
    attach(document, "parent", placed(fixedNode("inFlow", 100, 50), 10, 15));
    attach(document, "parent", placed(fixedNode("noPosition", 100, 50), std::nullopt, std::nullopt));
    attach(document, "parent", placed(fixedNode("absolute", 100, 50), 10, 15, PositioningMode::absolute));
    DesignNode hiddenOverlay = placed(fixedNode("overlay", 100, 50), 10, 15, PositioningMode::overlay);
    // A hidden node keeps its place in the layout: its frame is still expected below.
    hiddenOverlay.authored.isHidden = true;
    attach(document, "parent", hiddenOverlay);
    attach(document, "parent", placed(fillWidth(fixedNode("fillInFlow", 0, 5)), std::nullopt, std::nullopt));
    attach(document, "parent",
           placed(fillWidth(fixedNode("fillFloating", 0, 5)), std::nullopt, std::nullopt,
                  PositioningMode::absolute));

    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(frameOf(layout, "inFlow"), (Rect{30, 35, 100, 50}));
    EXPECT_EQ(frameOf(layout, "noPosition"), (Rect{20, 20, 100, 50}));
    // Floating children count from the parent's outer corner, so the padding of 20 that moves
    // "inFlow" to 30, 35 is not added here.
    EXPECT_EQ(frameOf(layout, "absolute"), (Rect{10, 15, 100, 50}));
    EXPECT_EQ(frameOf(layout, "overlay"), (Rect{10, 15, 100, 50}));
    // A fill width follows the box the child is placed in: 400 less 20 on either side is 360 in
    // flow, and the full 400 for the floating child below.
    EXPECT_EQ(frameOf(layout, "fillInFlow"), (Rect{20, 20, 360, 5}));
    EXPECT_EQ(frameOf(layout, "fillFloating"), (Rect{0, 0, 400, 5}));
}

TEST(FloatingPlacement, FloatingChildrenOfRowsAndPagesIgnoreTheFlow) {
    DesignDocument document = pageDocument(1000, 800);
    attach(document, "page", container("row", LayoutDirection::row, 400, 300, Insets(20), 10));
    attach(document, "row", fixedNode("first", 30, 30));
    // Attached between the two in-flow children, so that any width or spacing set aside for it
    // would push "second" away.
    attach(document, "row", placed(fixedNode("absolute", 100, 50), 10, 15, PositioningMode::absolute));
    attach(document, "row", fixedNode("second", 30, 30));
    attach(document, "page", placed(fillWidth(fixedNode("banner", 0, 40)), 5, 700, PositioningMode::overlay));

    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(frameOf(layout, "first"), (Rect{20, 20, 30, 30}));
    // 20 of padding, 30 for the width of "first" and 10 of spacing give 60; the absolute child
    // adds nothing.
    EXPECT_EQ(frameOf(layout, "second"), (Rect{60, 20, 30, 30}));
    EXPECT_EQ(frameOf(layout, "absolute"), (Rect{10, 15, 100, 50}));
    // The row itself lies at the page's origin, so the global frame equals the one relative to the
    // row.
    EXPECT_EQ(globalFrameOf(layout, "absolute"), (Rect{10, 15, 100, 50}));
    // Filling takes the parent's whole width without subtracting x, so the banner runs from 5 to
    // 1005 on a page 1000 wide.
    EXPECT_EQ(frameOf(layout, "banner"), (Rect{5, 700, 1000, 40}));
}

// A parent of -30 by -40 must not hand a negative size down: fill stops at 0 on both axes, while
// the authored position 3, 4 is kept.
TEST(FloatingPlacement, FillAgainstANegativeParentIsZero) {
    DesignDocument document = pageDocument();
    attach(document, "page", container("parent", LayoutDirection::freeform, -30, -40));
    DesignNode child = placed(fillWidth(fixedNode("fill", 0, 0)), 3, 4, PositioningMode::absolute);
    // fillWidth() leaves the height alone, so filling on both axes needs this line.
    child.authored.layout.height = Dimension::fill();
    attach(document, "parent", child);
    EXPECT_EQ(frameOf(layOut(document), "fill"), (Rect{3, 4, 0, 0}));
}

} // namespace
} // namespace zentik
