/*
 * Checks the rules for editing gradient stops: normalizing a paint's stops, then adding, removing,
 * moving and recolouring them. The editing functions take a list and an index and return a new
 * list; add, remove and move also return the index to select next. An index past the end stands
 * for the last stop throughout, so the controls agree on which stop they mean. The limits of
 * radial values and the handle's position and tooltip are checked as plain numbers and text.
 */
#include "DesignUI/Inspector/GradientStopEditing.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Stops = std::vector<GradientStop>;

Paint linear(Stops stops) {
    return Paint::linearGradient(std::move(stops), {0, 0}, {1, 1});
}

std::vector<double> locations(const Stops& stops) {
    std::vector<double> result;
    for (const GradientStop& stop : stops) {
        result.push_back(stop.location);
    }
    return result;
}

TEST(GradientStopsTests, NormalizedStopsSortStablyAndFillUpToTwo) {
    EXPECT_EQ(locations(normalizedStops(linear({{"#A", 0.8}, {"#B", 0.2}, {"#C", 0.5}}))),
              (std::vector<double>{0.2, 0.5, 0.8}));
    // #A and #C share 0.5 and must keep their given order, which only a stable sort guarantees.
    EXPECT_EQ(normalizedStops(linear({{"#A", 0.5}, {"#B", 0.1}, {"#C", 0.5}})),
              (Stops{{"#B", 0.1}, {"#A", 0.5}, {"#C", 0.5}}));
    // A lone stop is moved to 0, losing its 0.7, and a default colour is put at 1. A solid paint,
    // further down, is treated as such a lone stop.
    EXPECT_EQ(normalizedStops(linear({{"#FF0000", 0.7}})), (Stops{{"#FF0000", 0}, {"#38BDF8", 1}}));
    EXPECT_EQ(normalizedStops(Paint::radialGradient({}, {0.5, 0.5}, 1)),
              (Stops{{"#2563EB", 0}, {"#38BDF8", 1}}));
    EXPECT_EQ(normalizedStops(Paint("#123456")), (Stops{{"#123456", 0}, {"#38BDF8", 1}}));
}

TEST(GradientStopsTests, AddInsertsAfterTheSelectedStopAndSelectsTheNewOne) {
    struct Row {
        Stops stops;
        std::size_t index;
        StopEdit added;
    };
    const std::vector<Row> rows = {
        // Halfway to the next stop, in the selected stop's colour.
        {{{"#A", 0}, {"#B", 1}}, 0, {{{"#A", 0}, {"#A", 0.5}, {"#B", 1}}, 1}},
        // The last stop at 1: the new one lands on it and the old one, first after the sort, stays selected.
        {{{"#A", 0}, {"#B", 1}}, 1, {{{"#A", 0}, {"#B", 1}, {"#B", 1}}, 1}},
        // The next stop at the same place: 0.1 further.
        {{{"#A", 0}, {"#B", 0.3}, {"#C", 0.3}}, 1, {{{"#A", 0}, {"#B", 0.3}, {"#C", 0.3}, {"#B", 0.4}}, 3}},
        // An index past the end names the last stop.
        {{{"#A", 0}, {"#B", 0.6}}, 5, {{{"#A", 0}, {"#B", 0.6}, {"#B", 0.8}}, 2}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(addingStop(row.stops, row.index), row.added) << row.index;
    }
    EXPECT_DOUBLE_EQ(insertionLocation({{"#A", 0.3}, {"#B", 0.3}}, 0), 0.4);
    // With no stops there is nothing to measure from, so the middle is used.
    EXPECT_EQ(insertionLocation({}, 0), 0.5);
}

TEST(GradientStopsTests, AddAndRemoveKeepTwoToFourStops) {
    const Stops two = {{"#A", 0}, {"#B", 1}};
    const Stops four = {{"#A", 0}, {"#B", 0.25}, {"#C", 0.5}, {"#D", 1}};
    EXPECT_TRUE(canAddStop(two));
    EXPECT_FALSE(canRemoveStop(two));
    EXPECT_FALSE(canAddStop(four));
    EXPECT_TRUE(canRemoveStop(four));

    // Once the last stop is gone, index 3 no longer exists, so the selection steps back to 2.
    // Index 9 names the same stop and ends the same way.
    EXPECT_EQ(removingStop(four, 3), (StopEdit{{{"#A", 0}, {"#B", 0.25}, {"#C", 0.5}}, 2}));
    EXPECT_EQ(removingStop(four, 9), (StopEdit{{{"#A", 0}, {"#B", 0.25}, {"#C", 0.5}}, 2}));
    // Index 1 stays valid and now names #C, the stop that moved up.
    EXPECT_EQ(removingStop(four, 1), (StopEdit{{{"#A", 0}, {"#C", 0.5}, {"#D", 1}}, 1}));
    // At two stops, removal hands back the list and the index unchanged.
    EXPECT_EQ(removingStop(two, 0), (StopEdit{two, 0}));
}

TEST(GradientStopsTests, MovingAStopClampsSortsAndKeepsThePosition) {
    const Stops stops = {{"#A", 0}, {"#B", 0.5}, {"#C", 1}};
    // The index returned is the old position, not the moved stop: #A goes to 0.75 and sorts behind
    // #B, so index 0 now names #B.
    EXPECT_EQ(movingStop(stops, 0, 0.75), (StopEdit{{{"#B", 0.5}, {"#A", 0.75}, {"#C", 1}}, 0}));
    EXPECT_EQ(movingStop(stops, 1, 1.5), (StopEdit{{{"#A", 0}, {"#B", 1}, {"#C", 1}}, 1}));
    // -0.2 is clamped to 0, where #C ties with #A and the stable order leaves it second.
    EXPECT_EQ(movingStop(stops, 2, -0.2), (StopEdit{{{"#A", 0}, {"#C", 0}, {"#B", 0.5}}, 2}));
    // NaN has no place in an ordering, so it must not reach the sort as it is.
    EXPECT_EQ(movingStop(stops, 1, std::numeric_limits<double>::quiet_NaN()).stops[0].location, 0);
    // Past the end: the last stop moves, as the row shows it.
    EXPECT_EQ(movingStop(stops, 7, 0.25), (StopEdit{{{"#A", 0}, {"#C", 0.25}, {"#B", 0.5}}, 2}));
}

TEST(GradientStopsTests, EveryControlNamesTheSameStopWhenTheIndexIsPastTheEnd) {
    const Stops stops = {{"#A", 0.2}, {"#B", 0.9}};
    // Index 3 of two stops resolves to 1 here and in the calls below, so the stop shown is also
    // the stop recoloured. The label counts from 1.
    EXPECT_EQ(selectedStopPosition(stops, 3), 1U);
    EXPECT_EQ(selectedStop(stops, 3), (GradientStop{"#B", 0.9}));
    EXPECT_EQ(stopRowLabel(stops, 3), "Stop 2");
    EXPECT_EQ(stopRowLabel(stops, 0), "Stop 1");
    EXPECT_EQ(recoloredStops(stops, 3, "#FFFFFF"), (Stops{{"#A", 0.2}, {"#FFFFFF", 0.9}}));
    EXPECT_EQ(selectedStopPosition({}, 0), std::nullopt);
}

TEST(GradientStopsTests, BlankStopHexWritesTheSelectedStopsColour) {
    const GradientStop selected{"#2563eb", 0.5};
    // Text that is blank once trimmed falls back to the selected colour. Other text is trimmed and
    // taken as typed, with no "#" put in front.
    EXPECT_EQ(typedStopColor("  ", selected), ColorValue("#2563eb"));
    EXPECT_EQ(typedStopColor("", selected), ColorValue("#2563eb"));
    EXPECT_EQ(typedStopColor(" abc\n", selected), ColorValue("abc"));
}

TEST(GradientStopsTests, RadialValuesAreLimited) {
    EXPECT_EQ(radialCenterCoordinate(2), 1);
    EXPECT_EQ(radialCenterCoordinate(-1), 0);
    EXPECT_EQ(radialCenterCoordinate(0.25), 0.25);
    // The size has a lower bound only, so 40 passes, while the centre is held between 0 and 1.
    EXPECT_EQ(radialSize(0), 0.01);
    EXPECT_EQ(radialSize(-3), 0.01);
    EXPECT_EQ(radialSize(40), 40);
}

TEST(GradientStopsTests, HandlesSitAtTheirLocationInsideTheEnds) {
    // A handle keeps 8 from either end of the track: location 0 gives 8, and location 1 gives 300
    // - 8 = 292. NaN lands at the left end.
    EXPECT_EQ(stopHandleCenterX(300, 0), 8);
    EXPECT_EQ(stopHandleCenterX(300, 0.5), 150);
    EXPECT_EQ(stopHandleCenterX(300, 1), 292);
    EXPECT_EQ(stopHandleCenterX(300, std::numeric_limits<double>::quiet_NaN()), 8);
}

TEST(GradientStopsTests, TooltipRoundsThePercentHalfAwayFromZero) {
    struct Row {
        double location;
        std::string text;
    };
    // 0.125 is exact in binary, so 12.5 percent is a true tie and shows the rounding direction for
    // both signs. -0.1 percent rounds to negative zero, which must print without its sign. NaN,
    // infinity and 1e22 fit no 64-bit integer, so the text cannot come from a plain integer
    // conversion.
    const std::vector<Row> rows = {
        {0.125, "Gradient stop 13%"},
        {-0.125, "Gradient stop -13%"},
        {-0.001, "Gradient stop 0%"},
        {1, "Gradient stop 100%"},
        {std::numeric_limits<double>::quiet_NaN(), "Gradient stop nan%"},
        {std::numeric_limits<double>::infinity(), "Gradient stop inf%"},
        {1e20, "Gradient stop 1e+22%"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(stopHandleTooltip(row.location), row.text);
    }
}

} // namespace
} // namespace zentik
