/*
 * Tests how sizes are found before nodes are placed: the text estimate, containers that hug their
 * children, and the sizes a measurer keeps between calls. Most cases build a document and ask a
 * NodeMeasurer for a node's size under a given available size; a few go on to arrange or run a
 * full layout to show that both stages agree. The measurer is built from the document and a
 * context, so the document is completed first. NaN sizes, a missing child and a cycle are included
 * to pin down what happens on malformed input.
 */
#include "DesignLayout/Arrange.hpp"
#include "DesignLayout/NodeMeasurer.hpp"
#include "DesignLayout/TextMeasure.hpp"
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

// `text` and `fontSize` are optional so that a row can tell an absent value from an empty string
// or a size of 0.
struct TextRow {
    std::string name;
    std::optional<std::string> text;
    std::optional<double> fontSize;
    Size expected;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }
};

class TextEstimate : public ::testing::TestWithParam<TextRow> {};

TEST_P(TextEstimate, IsOneLineFromTheCharacterCount) {
    const TextRow& row = GetParam();
    EXPECT_EQ(textContentSize(text("t", row.text, row.fontSize)), row.expected);
}

// The expected width is characters x font size x 0.55 and the height is font size x 1.2. "Hello"
// without a font size gives 5 x 16 x 0.55 = 44 and 19.2, so the default size is 16. Empty and
// absent text count as one character, hence 8.8. Characters are not bytes: "e" with its combining
// accent is three bytes but counts once, and a carriage return with its line feed also counts
// once, which makes "a\r\nb" three characters.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextEstimate,
    ::testing::Values(TextRow{"Hello", "Hello", std::nullopt, {44, 19.2}},
                      TextRow{"Empty", "", std::nullopt, {8.8, 19.2}},
                      TextRow{"Absent", std::nullopt, std::nullopt, {8.8, 19.2}},
                      TextRow{"SixAtTwenty", "abcdef", 20.0, {66, 24}},
                      TextRow{"CombiningAccentIsOneCharacter", "e\xCC\x81", std::nullopt, {8.8, 19.2}},
                      TextRow{"LineBreakCountsAndStaysOneLine", "ab\ncd", std::nullopt, {44, 19.2}},
                      TextRow{
                          "CarriageReturnLineFeedIsOneCharacter", "a\r\nb", 10.0, {(10.0 * 3) * 0.55, 12}},
                      TextRow{"FontSizeZero", "abc", 0.0, {0, 0}}),
    [](const auto& info) { return info.param.name; });

// A document whose page holds `subject`; `children` are attached to it in order.
struct MeasureCase {
    std::string name;
    DesignNode subject;
    std::vector<DesignNode> children;
    Size available;
    Size expected;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const MeasureCase& row, std::ostream* out) { *out << row.name; }
};

// Sets the padding after hugging or container has built the node, replacing any padding given
// there.
DesignNode withPadding(DesignNode node, Insets padding) {
    node.authored.layout.padding = padding;
    return node;
}

// Takes the node out of the flow, so a hugging row must skip both its size and the gap it would
// have added.
DesignNode floating(DesignNode node) {
    node.authored.layout.positioning = PositioningMode::absolute;
    return node;
}

DesignNode hidden(DesignNode node) {
    node.authored.isHidden = true;
    return node;
}

// An absent coordinate can be passed as std::nullopt, which the freeform cases expect to count as
// 0.
DesignNode at(DesignNode node, std::optional<double> x, std::optional<double> y) {
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    return node;
}

DesignNode withWidth(DesignNode node, Dimension width) {
    node.authored.layout.width = width;
    return node;
}

// Padding of 8 on each side and a gap of 10 add 16 to both axes and 10 for each further child
// along the row.
DesignNode hugRow() {
    return hugging(container("subject", LayoutDirection::row, 0, 0, Insets(8), 10));
}
DesignNode hugColumn() {
    return hugging(container("subject", LayoutDirection::column, 0, 0, Insets(8), 10));
}
DesignNode hugFreeform(Insets padding) {
    return hugging(container("subject", LayoutDirection::freeform, 0, 0, padding));
}

class ContainerMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(ContainerMeasure, HugsItsInFlowChildren) {
    const MeasureCase& row = GetParam();
    DesignDocument document = pageDocument();
    attach(document, "page", row.subject);
    for (const DesignNode& child : row.children) {
        attach(document, "subject", child);
    }
    // The viewport differs from every row's available size, so a measurer that mixed up the two
    // would not give the fill results expected below.
    const LayoutContext context{{1440, 900}};
    NodeMeasurer measurer(document, context);
    EXPECT_EQ(measurer.measuredSize(*document.find(NodeID("subject")), row.available), row.expected);
}

// The plain row is 100 + 10 + 50 + 16 = 176 wide and 40 + 16 = 56 high; a hidden child still adds
// 20 + 10. In freeform, the far edge of a child at -40 with width 30 is -10, which counts as 0, so
// only the horizontal insets 5 + 7 = 12 remain. A fill child in an available 300 gets 300 - 50 =
// 250, and the padding brings the row back to 300. With NaN available the fill is 0 and just the
// 50 of padding is left.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContainerMeasure,
    ::testing::Values(
        MeasureCase{"ImageWithoutPadding", hugging(node("subject", NodeType::image)), {}, {500, 500}, {0, 0}},
        MeasureCase{"ImageWithPadding",
                    withPadding(hugging(node("subject", NodeType::image)), Insets(10)),
                    {},
                    {500, 500},
                    {20, 20}},
        MeasureCase{
            "Row", hugRow(), {fixedNode("a", 100, 30), fixedNode("b", 50, 40)}, {500, 500}, {176, 56}},
        MeasureCase{"RowIgnoresFloatingChildren",
                    hugRow(),
                    {fixedNode("a", 100, 30), floating(fixedNode("f", 900, 900)), fixedNode("b", 50, 40)},
                    {500, 500},
                    {176, 56}},
        MeasureCase{"RowCountsHiddenChildren",
                    hugRow(),
                    {fixedNode("a", 100, 30), fixedNode("b", 50, 40), hidden(fixedNode("h", 20, 10))},
                    {500, 500},
                    {206, 56}},
        MeasureCase{"ColumnMirrorsRow",
                    hugColumn(),
                    {fixedNode("a", 100, 30), fixedNode("b", 50, 40)},
                    {500, 500},
                    {116, 96}},
        MeasureCase{"NegativeGapIsUsedAsAuthored",
                    hugging(container("subject", LayoutDirection::row, 0, 0, Insets(0), -15)),
                    {fixedNode("a", 100, 30), fixedNode("b", 50, 40)},
                    {500, 500},
                    {135, 40}},
        MeasureCase{"FreeformFarEdgeIsAtLeastZero",
                    hugFreeform(Insets{1, 5, 2, 7}),
                    {at(fixedNode("a", 30, 10), -40, std::nullopt)},
                    {500, 500},
                    {12, 13}},
        MeasureCase{"FreeformUsesAuthoredPositions",
                    hugFreeform(Insets(0)),
                    {at(fixedNode("a", 30, 10), 100, 5), at(fixedNode("b", 10, 50), 20, 40)},
                    {500, 500},
                    {130, 90}},
        MeasureCase{
            "FillChildCountsAsTheWholeInnerSize",
            withPadding(hugging(container("subject", LayoutDirection::row, 0, 0)), Insets{0, 20, 0, 30}),
            {withWidth(fixedNode("a", 0, 10), Dimension::fill())},
            {300, 500},
            {300, 10}},
        MeasureCase{
            "NaNAvailableSizeClampsFillToZero",
            withPadding(hugging(container("subject", LayoutDirection::row, 0, 0)), Insets{0, 20, 0, 30}),
            {withWidth(fixedNode("a", 0, 10), Dimension::fill())},
            {nan, nan},
            {50, 10}},
        MeasureCase{
            "TextChildUsesItsEstimate", hugRow(), {text("t", "Hello")}, {500, 500}, {60, 8 + (8 + 19.2)}}),
    [](const auto& info) { return info.param.name; });

// The column's inner width is 320 - 20 = 300. The row's fill child takes 300 - 50 = 250, and
// hugging it adds the 50 back, so the row measures exactly 300. The fill child starts at x 20, the
// row's left inset, which shows that measuring and arranging use the same inner width.
TEST(Measuring, AHugRowWithAFillChildInsideAColumnIsTheColumnsInnerWidth) {
    DesignDocument document = pageDocument();
    attach(document, "page", container("column", LayoutDirection::column, 320, 200, Insets(10)));
    attach(document, "column",
           withPadding(hugging(container("row", LayoutDirection::row, 0, 0)), Insets{0, 20, 0, 30}));
    attach(document, "row", withWidth(fixedNode("fill", 0, 10), Dimension::fill()));
    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(frameOf(layout, "row"), (Rect{10, 10, 300, 10}));
    EXPECT_EQ(frameOf(layout, "fill"), (Rect{20, 0, 250, 10}));
}

// Sizes kept within a pass are keyed by the exact available size when a fill child reads it.
TEST(Measuring, KeptSizesFollowTheAvailableSize) {
    DesignDocument document = pageDocument();
    attach(document, "page", hugging(container("column", LayoutDirection::column, 0, 0, Insets(1))));
    attach(document, "column", hugging(container("row", LayoutDirection::row, 0, 0, Insets(2))));
    attach(document, "row", withWidth(fixedNode("fill", 0, 10), Dimension::fill()));
    attach(document, "row", fixedNode("fixed", 7, 3));
    const LayoutContext context{{0, 0}};
    // One measurer serves all the rows below, since kept sizes can only go stale when they are
    // shared between calls.
    NodeMeasurer measurer(document, context);
    const DesignNode& column = *document.find(NodeID("column"));
    // Available 100 shrinks by 2 for the column and 4 for the row, so the fill child gets 94 and
    // the column is 94 + 7 + 4 + 2 = 107 wide. NaN and negative zero both leave the fill child 0,
    // hence 13. The last two rows repeat earlier sizes after others were measured, so a value kept
    // under the wrong key would show.
    const std::vector<std::pair<Size, Size>> rows{{{100, 50}, {107, 16}}, {{40, 50}, {47, 16}},
                                                  {{nan, 50}, {13, 16}},  {{-0.0, 50}, {13, 16}},
                                                  {{100, 50}, {107, 16}}, {{nan, 50}, {13, 16}}};
    for (const auto& [available, expected] : rows) {
        EXPECT_EQ(measurer.measuredSize(column, available), expected) << available;
    }
}

TEST(Measuring, AnUnreadableChildListCountsAsNothing) {
    DesignDocument document = pageDocument();
    DesignNode frame = withPadding(hugging(container("frame", LayoutDirection::row, 0, 0)), Insets(10));
    // The id is listed as a child but no node with that id is added to the document.
    frame.children.push_back(NodeID("missing"));
    attach(document, "page", frame);
    const LayoutContext context{{0, 0}};
    NodeMeasurer measurer(document, context);
    // The result is 0 x 0 rather than the 20 x 20 that the padding alone would give, so an
    // unreadable list drops the padding too.
    EXPECT_EQ(measurer.intrinsicContainerSize(*document.find(NodeID("frame")), {100, 100}), (Size{0, 0}));

    // Arranging the same node ends with the error the document's child lookup reports.
    ResolvedLayout resolved;
    ArrangeBuffers buffers;
    try {
        arrange(*document.find(NodeID("frame")), Rect{0, 0, 10, 10}, Point{0, 0}, measurer, resolved,
                buffers);
        // Reached only when arrange returns normally, which would mean the missing child went
        // unreported.
        ADD_FAILURE() << "arrange did not fail";
    } catch (const DesignDocumentError& error) {
        EXPECT_EQ(error, DesignDocumentError::childNotFound(NodeID("missing")));
    }
}

// Only an unchecked document can hold a cycle; measuring and arranging it still end.
TEST(Measuring, ACycleInAnUncheckedDocumentEnds) {
    DesignDocument document = pageDocument();
    attach(document, "page", hugging(container("a", LayoutDirection::row, 0, 0, Insets(1))));
    attach(document, "a", hugging(container("b", LayoutDirection::row, 0, 0, Insets(1))));
    // Edits the child list directly, so "a" becomes a child of "b" while it is still the parent of
    // "b".
    document.nodesById.update(NodeID("b"), [](DesignNode& b) { b.children.push_back(NodeID("a")); });
    const LayoutContext context{{0, 0}};
    NodeMeasurer measurer(document, context);
    // Meeting "a" again inside itself contributes 0. That makes "b" 0 + 2 = 2 on each axis, and
    // "a" 2 + 2 = 4.
    EXPECT_EQ(measurer.measuredSize(*document.find(NodeID("a")), {100, 100}), (Size{4, 4}));
    ResolvedLayout resolved;
    ArrangeBuffers buffers;
    arrange(*document.find(NodeID("page")), Rect{0, 0, 100, 100}, Point{0, 0}, measurer, resolved, buffers);
    // One entry each for the page, "a" and "b": the repeated visit to "a" adds none.
    EXPECT_EQ(resolved.size(), 3u);
}

// Subtracting NaN padding from 200 x 100 gives NaN, and the fill child must turn that into 0 on
// both axes. Width and height are compared on their own, so this test makes no claim about the
// frame's position.
TEST(Measuring, NaNPaddingClampsTheInnerSizeToZero) {
    DesignDocument document = pageDocument();
    attach(document, "page", container("row", LayoutDirection::row, 200, 100, Insets(nan)));
    DesignNode child = withWidth(fixedNode("fill", 0, 0), Dimension::fill());
    child.authored.layout.height = Dimension::fill();
    attach(document, "row", child);
    const Rect frame = frameOf(layOut(document), "fill");
    EXPECT_EQ(frame.width, 0);
    EXPECT_EQ(frame.height, 0);
}

} // namespace
} // namespace zentik
