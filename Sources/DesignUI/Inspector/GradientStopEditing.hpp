#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The rules of the gradient editor, over the stops it shows and the caller's selection index. The index is
// never negative but may lie past the last stop (an undo can shorten the list): every rule reads it clamped
// to the last stop, so the handle, the stop row, Add and the colour field all name the same stop.

inline constexpr std::string_view gradientEndColor = "#38BDF8";
inline constexpr std::string_view gradientStartColor = "#2563EB";

// The stops sorted by location, stably; at least two. One stored stop gives its colour at 0 and
// gradientEndColor at 1; none gives gradientStartColor at 0 and gradientEndColor at 1; a solid paint its
// colour at 0 and gradientEndColor at 1.
std::vector<GradientStop> normalizedStops(const Paint& paint);

// The stops sorted by location; equal locations keep their order.
std::vector<GradientStop> sortedStops(std::vector<GradientStop> stops);

// The position the selection names: the index, at most the last position. None for no stops.
std::optional<std::size_t> selectedStopPosition(const std::vector<GradientStop>& stops, std::size_t index);
std::optional<GradientStop> selectedStop(const std::vector<GradientStop>& stops, std::size_t index);

// Where Add puts a stop: halfway to the next stop, or 0.1 after the selected one (at most 1) when the next
// one is not further; 0.5 without stops.
double insertionLocation(const std::vector<GradientStop>& stops, std::size_t index);

// A new stop list with the selection that goes with it.
struct StopEdit {
    std::vector<GradientStop> stops;
    std::size_t selectedIndex = 0;

    friend bool operator==(const StopEdit&, const StopEdit&) = default;
};

inline constexpr std::size_t mostGradientStops = 4;
inline constexpr std::size_t fewestGradientStops = 2;

bool canAddStop(const std::vector<GradientStop>& stops);
bool canRemoveStop(const std::vector<GradientStop>& stops);

// Adds a stop of the selected stop's colour at insertionLocation and selects it: the first stop within
// 0.001 of that location with that colour.
StopEdit addingStop(const std::vector<GradientStop>& stops, std::size_t index);

// Removes the selected stop while more than two are left; the selection stays at its position, at most the
// new last one.
StopEdit removingStop(const std::vector<GradientStop>& stops, std::size_t index);

// Moves the selected stop to `location` (limited to 0...1, NaN to 0) and sorts; the selection stays at its
// position, which may now hold another stop.
StopEdit movingStop(const std::vector<GradientStop>& stops, std::size_t index, double location);

// Gives the selected stop another colour; the list stays in its order.
std::vector<GradientStop> recoloredStops(const std::vector<GradientStop>& stops, std::size_t index,
                                         const ColorValue& color);

// The colour the stop row's hex field writes: the typed text trimmed, or the selected stop's colour when
// blank.
ColorValue typedStopColor(std::string_view text, const GradientStop& selected);

// The label of the stop row: "Stop " and the selected position counted from 1.
std::string stopRowLabel(const std::vector<GradientStop>& stops, std::size_t index);

// The new centre of a radial gradient when one coordinate is typed: limited to 0...1.
double radialCenterCoordinate(double typed);
// The new radius of a radial gradient when a size is typed: at least 0.01, no upper bound.
double radialSize(double typed);

// A direction preset of a linear gradient: its symbol and its start and end points.
struct GradientDirectionPreset {
    std::string_view symbol;
    Point startPoint;
    Point endPoint;
};

inline constexpr std::array<GradientDirectionPreset, 4> gradientDirectionPresets{{
    {"arrow.right", {0, 0.5}, {1, 0.5}},
    {"arrow.down", {0.5, 0}, {0.5, 1}},
    {"arrow.down.right", {0, 0}, {1, 1}},
    {"arrow.up.right", {0, 1}, {1, 0}},
}};

// The horizontal centre of a stop's handle on a ramp `width` wide: 8 from either end at most.
double stopHandleCenterX(double width, double location);

// "Gradient stop 13%": the location in percent, rounded half away from zero.
std::string stopHandleTooltip(double location);

} // namespace zentik
