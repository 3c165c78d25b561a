/*
 * Pins down the rules of a paint editor row as plain function calls on values, with no widget
 * involved. Each rule takes the stored paint, which may be none, and some also take the row state:
 * the selected stop's index and whether the colour panel is open. Results come back as a paint, a
 * colour or an outcome that joins the paint, the new state and a flag telling whether to write.
 * The tests share three constant paints, which no rule changes, so their order does not matter.
 */
#include "DesignUI/Inspector/PaintEditorRowRules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Stops = std::vector<GradientStop>;

const Paint redSolid = Paint::solid("#FF0000");
// The locations are out of order, so a rule that reads stored order and one that sorts give
// different answers: #A is stored first, but #B has the lowest location. Sorting this fixture
// would hide that difference.
const Paint storedLinear = Paint::linearGradient({{"#A", 0.7}, {"#B", 0.2}, {"#C", 0.9}}, {0, 0.5}, {1, 0.5});
// Centre and radius differ from those in newRadial, so a result shows whether the stored geometry
// was kept or replaced.
const Paint storedRadial = Paint::radialGradient({{"#A", 0.8}, {"#B", 0.2}}, {0.3, 0.4}, 2);

// Expected result of switching to linear: only the first colour comes from the old paint, while
// the second stop, the locations and the diagonal are fixed.
Paint newLinear(const char* first) {
    return Paint::linearGradient({{first, 0}, {"#38BDF8", 1}}, {0, 0}, {1, 1});
}

Paint newRadial(const char* first) {
    return Paint::radialGradient({{first, 0}, {"#0F172A", 1}}, {0.5, 0.5}, 0.75);
}

TEST(PaintEditorRowRulesTests, EachKindEntryBuildsItsPaintAnewAndSetsTheRowState) {
    struct Row {
        std::optional<Paint> from;
        PaintKindEntry entry;
        std::optional<Paint> paint;
        PaintRowState state;
    };
    // Index 2 and a closed panel make each state change visible: gradients reset the index to 0,
    // solid and removal keep 2, and only removal leaves the panel closed.
    const PaintRowState before{2, false};
    const std::vector<Row> rows{
        {std::nullopt, PaintKindEntry::solid, Paint::solid("#64748B"), {2, true}},
        {std::nullopt, PaintKindEntry::linear, newLinear("#2563EB"), {0, true}},
        {std::nullopt, PaintKindEntry::radial, newRadial("#2563EB"), {0, true}},
        {std::nullopt, PaintKindEntry::removePaint, std::nullopt, {2, false}},
        {redSolid, PaintKindEntry::solid, redSolid, {2, true}},
        {redSolid, PaintKindEntry::linear, newLinear("#FF0000"), {0, true}},
        {redSolid, PaintKindEntry::radial, newRadial("#FF0000"), {0, true}},
        {redSolid, PaintKindEntry::removePaint, std::nullopt, {2, false}},
        // A gradient's first stored stop (not the first by location) is its primary colour.
        {storedLinear, PaintKindEntry::solid, Paint::solid("#A"), {2, true}},
        {storedLinear, PaintKindEntry::linear, newLinear("#A"), {0, true}},
        {storedLinear, PaintKindEntry::radial, newRadial("#A"), {0, true}},
        {storedLinear, PaintKindEntry::removePaint, std::nullopt, {2, false}},
        {Paint::linearGradient({}, {0, 0}, {1, 0}),
         PaintKindEntry::solid,
         Paint::solid("#64748B"),
         {2, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.entry));
        const PaintRowOutcome outcome = choosingPaintKind(row.from, before, row.entry);
        // Choosing solid over an identical solid still reports a write, so the flag does not mean
        // that the paint differs.
        EXPECT_TRUE(outcome.writesPaint);
        EXPECT_EQ(outcome.paint, row.paint);
        EXPECT_EQ(outcome.state, row.state);
    }
    // "Remove paint" closes an open panel.
    EXPECT_EQ(choosingPaintKind(redSolid, {1, true}, PaintKindEntry::removePaint).state,
              (PaintRowState{1, false}));
}

TEST(PaintEditorRowRulesTests, TheSwatchSetsAPaintOnlyWhenThereIsNoneAndTogglesThePanel) {
    // With no paint, one click does two things: it stores the default #344054, which differs from
    // the #64748B of the solid entry, and flips the panel from closed to open.
    const PaintRowOutcome fromNone = clickingPaintSwatch(std::nullopt, {});
    EXPECT_TRUE(fromNone.writesPaint);
    EXPECT_EQ(fromNone.paint, std::optional<Paint>(Paint::solid("#344054")));
    EXPECT_EQ(fromNone.state, (PaintRowState{0, true}));

    const PaintRowOutcome closing = clickingPaintSwatch(redSolid, {1, true});
    // An existing paint is left alone, so the click only toggles the panel and keeps index 1.
    EXPECT_FALSE(closing.writesPaint);
    EXPECT_EQ(closing.state, (PaintRowState{1, false}));
    // The panel left open over no paint: the swatch sets the paint and closes it.
    const PaintRowOutcome afterRemoval = clickingPaintSwatch(std::nullopt, {0, true});
    EXPECT_EQ(afterRemoval.paint, std::optional<Paint>(Paint::solid("#344054")));
    EXPECT_FALSE(afterRemoval.state.isColorPanelOpen);
}

TEST(PaintEditorRowRulesTests, PrimaryAndActiveColorsReadStoredAndNormalisedStops) {
    EXPECT_EQ(primaryColor(std::nullopt), std::nullopt);
    EXPECT_EQ(primaryColor(redSolid), std::optional<ColorValue>("#FF0000"));
    // primaryColor takes the first stop as stored, #A at 0.8, whereas activeColor below sorts
    // first and so finds #B at index 0.
    EXPECT_EQ(primaryColor(storedRadial), std::optional<ColorValue>("#A"));
    EXPECT_EQ(primaryColor(Paint::radialGradient({}, {0.5, 0.5}, 1)), std::nullopt);

    EXPECT_EQ(activeColor(std::nullopt, 3), ColorValue("#344054"));
    EXPECT_EQ(activeColor(redSolid, 3), ColorValue("#FF0000"));
    EXPECT_EQ(activeColor(storedRadial, 0), ColorValue("#B"));
    EXPECT_EQ(activeColor(storedRadial, 1), ColorValue("#A"));
    // An index past the last stop names the last one.
    EXPECT_EQ(activeColor(storedRadial, 5), ColorValue("#A"));
    // One stop is too few for a gradient, so reading it fills in a second, #38BDF8, which index 1
    // then names.
    const Paint single = Paint::linearGradient({{"#000000", 0.4}}, {0, 0}, {1, 1});
    EXPECT_EQ(activeColor(single, 1), ColorValue("#38BDF8"));
}

TEST(PaintEditorRowRulesTests, TheActiveColorRecoloursTheSortedStopsOrMakesASolidPaint) {
    EXPECT_EQ(paintWithActiveColor(std::nullopt, 0, "#123456"), Paint::solid("#123456"));
    // A solid has no stops, so index 4 is ignored and the whole paint is replaced.
    EXPECT_EQ(paintWithActiveColor(redSolid, 4, "#123456"), Paint::solid("#123456"));
    // Index 0 counts in sorted order, so #B at 0.2 is recoloured rather than #A, and the result is
    // stored sorted.
    EXPECT_EQ(paintWithActiveColor(storedRadial, 0, "#C"),
              Paint::radialGradient({{"#C", 0.2}, {"#A", 0.8}}, {0.3, 0.4}, 2));
    const Paint single = Paint::linearGradient({{"#000000", 0.4}}, {0, 0.5}, {1, 0.5});
    // The filled-in second stop becomes real once edited: the lone stop moves from 0.4 to 0, and
    // the new colour lands at 1.
    EXPECT_EQ(paintWithActiveColor(single, 1, "#C"),
              Paint::linearGradient({{"#000000", 0}, {"#C", 1}}, {0, 0.5}, {1, 0.5}));
}

TEST(PaintEditorRowRulesTests, TheHexTextIsStoredTrimmedAndBlankRemovesThePaint) {
    EXPECT_EQ(paintFromPrimaryHex(" #ff0000 \n"), std::optional<Paint>(Paint::solid("#ff0000")));
    // The text is not checked for being a colour; only surrounding whitespace is removed, and the
    // letter case stays as typed.
    EXPECT_EQ(paintFromPrimaryHex("not a colour"), std::optional<Paint>(Paint::solid("not a colour")));
    EXPECT_EQ(paintFromPrimaryHex("  "), std::nullopt);
    EXPECT_EQ(paintFromPrimaryHex(""), std::nullopt);
}

TEST(PaintEditorRowRulesTests, NewStopsAreStoredSortedForTheirOwnShapeOnly) {
    const Stops two{{"#B", 0.9}, {"#A", 0.1}};
    const PaintRowOutcome shorter =
        updatingGradientStops(storedLinear, {3, true}, GradientShape::linear, two);
    EXPECT_TRUE(shorter.writesPaint);
    EXPECT_EQ(shorter.paint,
              std::optional<Paint>(Paint::linearGradient({{"#A", 0.1}, {"#B", 0.9}}, {0, 0.5}, {1, 0.5})));
    // The selected index is held to the new list: 3 is past the end of two stops, so it becomes 1.
    EXPECT_EQ(shorter.state, (PaintRowState{1, true}));

    // An empty list is replaced by two default stops, while the stored centre and radius stay.
    const PaintRowOutcome radial = updatingGradientStops(storedRadial, {0, false}, GradientShape::radial, {});
    EXPECT_EQ(radial.paint,
              std::optional<Paint>(Paint::radialGradient({{"#2563EB", 0}, {"#38BDF8", 1}}, {0.3, 0.4}, 2)));
    // The shape passed in must match the stored paint's kind; otherwise nothing is written, even
    // though the stops themselves are usable.
    EXPECT_FALSE(updatingGradientStops(storedRadial, {0, false}, GradientShape::linear, two).writesPaint);
    EXPECT_FALSE(updatingGradientStops(redSolid, {0, false}, GradientShape::linear, two).writesPaint);
    EXPECT_FALSE(updatingGradientStops(std::nullopt, {0, false}, GradientShape::radial, two).writesPaint);
}

TEST(PaintEditorRowRulesTests, GeometryKeepsTheStoredStopsAndAppliesToItsShapeOnly) {
    // Unlike a stop edit, a geometry edit keeps the stops in stored order, here 0.7, 0.2, 0.9.
    EXPECT_EQ(
        paintWithDirection(storedLinear, {0, 1}, {1, 0}),
        std::optional<Paint>(Paint::linearGradient({{"#A", 0.7}, {"#B", 0.2}, {"#C", 0.9}}, {0, 1}, {1, 0})));
    EXPECT_EQ(paintWithDirection(storedRadial, {0, 1}, {1, 0}), std::nullopt);
    // A radius of 0 is raised to 0.01, while 3 in the next case passes unchanged.
    EXPECT_EQ(paintWithRadial(storedRadial, {0.1, 0.2}, 0),
              std::optional<Paint>(Paint::radialGradient({{"#A", 0.8}, {"#B", 0.2}}, {0.1, 0.2}, 0.01)));
    EXPECT_EQ(paintWithRadial(storedRadial, {0.1, 0.2}, 3),
              std::optional<Paint>(Paint::radialGradient({{"#A", 0.8}, {"#B", 0.2}}, {0.1, 0.2}, 3)));
    EXPECT_EQ(paintWithRadial(storedLinear, {0.1, 0.2}, 1), std::nullopt);
    EXPECT_EQ(paintWithRadial(std::nullopt, {0.1, 0.2}, 1), std::nullopt);
}

} // namespace
} // namespace zentik
