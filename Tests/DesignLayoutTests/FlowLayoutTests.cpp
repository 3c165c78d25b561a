/*
 * Tests flow layout at two levels with parameterized rows. One suite calls mainAxisLayout on bare
 * numbers and compares the resulting offsets and gap. The other attaches a parent and its children
 * to a page, runs a whole layout pass and compares each child's frame, which is relative to the
 * parent. The rows built on row320 give that parent the same available length, origin and gap as
 * the bare rows for three sizes, so both suites expect the same main axis positions.
 */
#include "DesignLayout/FlowLayout.hpp"
#include "LayoutTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using test_support::nan;

// `expected` holds the start of each size, in order, followed by the gap in use. That gap can
// differ from the authored `gap`, because spaceBetween works out its own.
struct MainAxisRow {
    std::string name;
    std::vector<double> sizes;
    double available;
    double origin;
    double gap;
    LayoutDistribution distribution;
    MainAxisPlacement expected;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const MainAxisRow& row, std::ostream* out) { *out << row.name; }
};

class MainAxis : public ::testing::TestWithParam<MainAxisRow> {};

TEST_P(MainAxis, SpreadsSizesAlongTheAxis) {
    const MainAxisRow& row = GetParam();
    EXPECT_EQ(mainAxisLayout(row.sizes, row.available, row.origin, row.gap, row.distribution), row.expected);
}

using D = LayoutDistribution;
// The sizes add up to 180. With two gaps of 10 they take 200, which leaves 100 free out of 300.
const std::vector<double> threeSizes{50, 60, 70};

// With 100 free, center starts at 10 + 50 and end at 10 + 100, while spaceBetween swaps the gap
// for (300 - 180) / 2 = 60. Two sizes of 80 need 170 out of 100: the free space counts as 0, not
// -70, so center and end start at the origin and spaceBetween uses a gap of 0. A single size has
// nothing to spread, so its spaceBetween gap is 0, but an empty list keeps the authored 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, MainAxis,
    ::testing::Values(
        MainAxisRow{"Start", threeSizes, 300, 10, 10, D::start, {{10, 70, 140}, 10}},
        MainAxisRow{"Center", threeSizes, 300, 10, 10, D::center, {{60, 120, 190}, 10}},
        MainAxisRow{"End", threeSizes, 300, 10, 10, D::end, {{110, 170, 240}, 10}},
        MainAxisRow{"SpaceBetween", threeSizes, 300, 10, 10, D::spaceBetween, {{10, 120, 240}, 60}},
        MainAxisRow{"SingleSpaceBetween", {50}, 300, 10, 10, D::spaceBetween, {{10}, 0}},
        MainAxisRow{"SingleCenter", {50}, 300, 10, 10, D::center, {{135}, 10}},
        MainAxisRow{"SingleEnd", {50}, 300, 10, 10, D::end, {{260}, 10}},
        MainAxisRow{"OverflowCenterStartsAtOrigin", {80, 80}, 100, 10, 10, D::center, {{10, 100}, 10}},
        MainAxisRow{"OverflowEndStartsAtOrigin", {80, 80}, 100, 10, 10, D::end, {{10, 100}, 10}},
        MainAxisRow{"OverflowSpaceBetweenTouches", {80, 80}, 100, 10, 10, D::spaceBetween, {{10, 90}, 0}},
        MainAxisRow{"NegativeGapOverlaps", {50, 50}, 300, 10, -5, D::start, {{10, 55}, -5}},
        MainAxisRow{"NaNAvailableHasNoFreeSpace", {50, 50}, nan, 10, 10, D::end, {{10, 70}, 10}},
        MainAxisRow{"NoSizesKeepTheGap", {}, 300, 10, 7, D::spaceBetween, {{}, 7}}),
    [](const auto& info) { return info.param.name; });

// A parent on the page with children attached in order, and the frames they must get.
struct FlowCase {
    std::string name;
    DesignNode parent;
    std::vector<DesignNode> children;
    std::vector<Rect> expected;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const FlowCase& row, std::ostream* out) { *out << row.name; }
};

// Works on its own copy of the parent, so a node passed in by name stays unchanged; use the
// returned one.
DesignNode aligned(DesignNode parent, LayoutDistribution justify, LayoutAlignment align) {
    parent.authored.layout.justifyContent = justify;
    parent.authored.layout.alignItems = align;
    return parent;
}

// Padding of 10 leaves an inner box of 300 x 100 starting at (10, 10). Changing any number here
// shifts the expected frames of every row built on it.
DesignNode row320(LayoutDistribution justify, LayoutAlignment align = LayoutAlignment::start) {
    return aligned(container("parent", LayoutDirection::row, 320, 120, Insets(10), 10), justify, align);
}

// Replaces the fixed height, so the 0 that the cross axis rows pass to fixedNode never reaches
// their expected frames.
DesignNode fillHeight(DesignNode node) {
    node.authored.layout.height = Dimension::fill();
    return node;
}

DesignNode atPosition(DesignNode node, double x, double y) {
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    return node;
}

// The widths match threeSizes, so the x values of the row cases can be checked against the bare
// main axis rows.
std::vector<DesignNode> threeChildren() {
    return {fixedNode("a", 50, 20), fixedNode("b", 60, 20), fixedNode("c", 70, 20)};
}

class FlowArrangement : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowArrangement, PlacesInFlowChildren) {
    const FlowCase& row = GetParam();
    DesignDocument document = pageDocument();
    // The row's parent must have the id "parent", since the children are attached under that id.
    // Child ids must differ within a row, because frames are looked up by id.
    attach(document, "page", row.parent);
    for (const DesignNode& child : row.children) {
        attach(document, "parent", child);
    }
    const ResolvedLayout layout = layOut(document);
    // Stops the test on a row of unequal lists, since the loop reads `expected` at each child's
    // index.
    ASSERT_EQ(row.children.size(), row.expected.size());
    for (std::size_t index = 0; index < row.children.size(); ++index) {
        EXPECT_EQ(frameOf(layout, row.children[index].id.rawValue()), row.expected[index])
            << row.children[index].id.rawValue();
    }
}

using A = LayoutAlignment;

// Across the row the inner height is 100. A child 40 high lands at 10 + 30 when centered and at 10
// + 60 at the end; one 140 high overflows and stays at 10 in all three alignments. In the column,
// 158 of 360 is taken, so the end placement starts at 20 + 202 = 222. A fill child gets the full
// 300 without giving up room for its sibling, which therefore starts at 300 + 10 = 310, beyond the
// parent's edge.
INSTANTIATE_TEST_SUITE_P(
    Rows, FlowArrangement,
    ::testing::Values(
        FlowCase{"RowStart",
                 row320(D::start),
                 threeChildren(),
                 {{10, 10, 50, 20}, {70, 10, 60, 20}, {140, 10, 70, 20}}},
        FlowCase{"RowEndEndsAtTheFarInnerEdge",
                 row320(D::end),
                 threeChildren(),
                 {{110, 10, 50, 20}, {170, 10, 60, 20}, {240, 10, 70, 20}}},
        FlowCase{"RowSpaceBetween",
                 row320(D::spaceBetween),
                 threeChildren(),
                 {{10, 10, 50, 20}, {120, 10, 60, 20}, {240, 10, 70, 20}}},
        FlowCase{"FillChildTakesTheWholeInnerWidth",
                 container("parent", LayoutDirection::row, 300, 100, Insets(0), 10),
                 {fillWidth(fixedNode("fill", 0, 20)), fixedNode("b", 50, 20)},
                 {{0, 0, 300, 20}, {310, 0, 50, 20}}},
        FlowCase{"CrossStart",
                 row320(D::start, A::start),
                 {fixedNode("a", 10, 40), fillHeight(fixedNode("f", 10, 0)), fixedNode("t", 10, 140)},
                 {{10, 10, 10, 40}, {30, 10, 10, 100}, {50, 10, 10, 140}}},
        FlowCase{"CrossCenter",
                 row320(D::start, A::center),
                 {fixedNode("a", 10, 40), fillHeight(fixedNode("f", 10, 0)), fixedNode("t", 10, 140)},
                 {{10, 40, 10, 40}, {30, 10, 10, 100}, {50, 10, 10, 140}}},
        FlowCase{"CrossEnd",
                 row320(D::start, A::end),
                 {fixedNode("a", 10, 40), fillHeight(fixedNode("f", 10, 0)), fixedNode("t", 10, 140)},
                 {{10, 70, 10, 40}, {30, 10, 10, 100}, {50, 10, 10, 140}}},
        FlowCase{
            "ColumnEndCenter",
            aligned(container("parent", LayoutDirection::column, 200, 400, Insets(20), 8), D::end, A::center),
            {fixedNode("a", 160, 100), fixedNode("b", 60, 50)},
            {{20, 222, 160, 100}, {70, 330, 60, 50}}},
        FlowCase{"AuthoredPositionsPlayNoPart",
                 row320(D::start),
                 {atPosition(fixedNode("a", 50, 20), 500, 500), fixedNode("b", 60, 20)},
                 {{10, 10, 50, 20}, {70, 10, 60, 20}}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zentik
