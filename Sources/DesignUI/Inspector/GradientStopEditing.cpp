/*
 * Works out stop lists, selections and display values for the gradient editor without touching any
 * widget or stored paint. normalizedStops turns a paint into an ordered list of at least two
 * stops, and the editing functions take such a list with a selection index and return a new one.
 * The index goes through selectedStopPosition or the same clamp before it picks a stop, so a stale
 * index still lands on the last stop. Functions that change a location or add a stop sort again
 * before they return.
 */
#include "DesignUI/Inspector/GradientStopEditing.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Inspector/ColorComponents.hpp"
#include "Platform/NumberText.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zentik {

namespace {

// A lone stop keeps its colour but not its location: one at 0.4 is shown at 0, with
// gradientEndColor at 1.
std::vector<GradientStop> normalizedGradientStops(const std::vector<GradientStop>& stops) {
    if (stops.size() >= 2) {
        return sortedStops(stops);
    }
    const ColorValue first = stops.empty() ? ColorValue(gradientStartColor) : stops.front().color;
    return {{first, 0}, {ColorValue(gradientEndColor), 1}};
}

} // namespace

std::vector<GradientStop> sortedStops(std::vector<GradientStop> stops) {
    // Stable, because two stops may share a location and their order decides which colour comes
    // first; an unstable sort could swap them between edits.
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& lhs, const GradientStop& rhs) {
        return lhs.location < rhs.location;
    });
    return stops;
}

std::vector<GradientStop> normalizedStops(const Paint& paint) {
    if (const auto* solid = std::get_if<Paint::Solid>(&paint.value())) {
        return {{solid->color, 0}, {ColorValue(gradientEndColor), 1}};
    }
    if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
        return normalizedGradientStops(linear->stops);
    }
    // std::get throws when the paint holds another alternative, so a further kind of paint needs
    // its own branch above this line.
    return normalizedGradientStops(std::get<Paint::RadialGradient>(paint.value()).stops);
}

std::optional<std::size_t> selectedStopPosition(const std::vector<GradientStop>& stops, std::size_t index) {
    if (stops.empty()) {
        return std::nullopt;
    }
    return std::min(index, stops.size() - 1);
}

std::optional<GradientStop> selectedStop(const std::vector<GradientStop>& stops, std::size_t index) {
    const std::optional<std::size_t> position = selectedStopPosition(stops, index);
    if (!position) {
        return std::nullopt;
    }
    return stops[*position];
}

double insertionLocation(const std::vector<GradientStop>& stops, std::size_t index) {
    const std::optional<std::size_t> position = selectedStopPosition(stops, index);
    if (!position) {
        return 0.5;
    }
    const double selected = stops[*position].location;
    // Behind the last stop the end of the ramp counts as the next one: with stops at 0 and 0.6 and
    // the second selected, the new stop goes to 0.8. With the last stop already at 1 there is no
    // gap, and the result is 1 again.
    const double next = *position + 1 < stops.size() ? stops[*position + 1].location : 1.0;
    if (next > selected) {
        return (next + selected) / 2;
    }
    return std::min(1.0, selected + 0.1);
}

bool canAddStop(const std::vector<GradientStop>& stops) {
    return stops.size() < mostGradientStops;
}

bool canRemoveStop(const std::vector<GradientStop>& stops) {
    return stops.size() > fewestGradientStops;
}

// Does not apply mostGradientStops itself; canAddStop is the test for that.
StopEdit addingStop(const std::vector<GradientStop>& stops, std::size_t index) {
    const double location = insertionLocation(stops, index);
    const std::optional<GradientStop> selected = selectedStop(stops, index);
    const ColorValue color = selected ? selected->color : ColorValue(gradientEndColor);
    std::vector<GradientStop> added = stops;
    added.push_back({color, location});
    added = sortedStops(std::move(added));
    const auto isNewStop = [&](const GradientStop& stop) {
        return std::abs(stop.location - location) < 0.001 && stop.color == color;
    };
    // The sort may have moved the new stop, so it is looked up by value. When the selected stop
    // sits at 1, the new one is its exact twin and the search gives the earlier of the two.
    const auto found = std::find_if(added.begin(), added.end(), isNewStop);
    const auto position = static_cast<std::size_t>(found - added.begin());
    return {added, found == added.end() ? added.size() - 1 : position};
}

StopEdit removingStop(const std::vector<GradientStop>& stops, std::size_t index) {
    if (!canRemoveStop(stops)) {
        // At the lower limit the list and the index come back as they were, the index not clamped.
        return {stops, index};
    }
    std::vector<GradientStop> kept = stops;
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size() - 1, index)));
    // Taking the last of three stops away leaves positions 0 and 1, so index 2 becomes 1; a
    // removal further forward selects the stop that moved up.
    return {kept, std::min(kept.size() - 1, index)};
}

StopEdit movingStop(const std::vector<GradientStop>& stops, std::size_t index, double location) {
    const std::optional<std::size_t> position = selectedStopPosition(stops, index);
    if (!position) {
        return {stops, index};
    }
    std::vector<GradientStop> moved = stops;
    moved[*position].location = unitInterval(location);
    // With stops at 0, 0.5 and 1, moving the first to 0.7 gives 0.5, 0.7 and 1; position 0 then
    // names the stop at 0.5.
    return {sortedStops(std::move(moved)), *position};
}

std::vector<GradientStop> recoloredStops(const std::vector<GradientStop>& stops, std::size_t index,
                                         const ColorValue& color) {
    std::vector<GradientStop> recolored = stops;
    if (const std::optional<std::size_t> position = selectedStopPosition(stops, index)) {
        recolored[*position].color = color;
    }
    return recolored;
}

ColorValue typedStopColor(std::string_view text, const GradientStop& selected) {
    return typedColorText(text).value_or(selected.color);
}

std::string stopRowLabel(const std::vector<GradientStop>& stops, std::size_t index) {
    // An empty list reads "Stop 1", and index 5 of three stops reads "Stop 3".
    return "Stop " + std::to_string(selectedStopPosition(stops, index).value_or(0) + 1);
}

double radialCenterCoordinate(double typed) {
    return unitInterval(typed);
}

double radialSize(double typed) {
    return typed > 0.01 ? typed : 0.01; // NaN too
}

double stopHandleCenterX(double width, double location) {
    const double wanted = width * location;
    const double fromLeading = wanted > 8 ? wanted : 8.0; // NaN too
    // The right limit is applied last, so it wins on a ramp narrower than 16: at width 10 the
    // centre is 2, not 8. At width 200 the centres run from 8 to 192.
    return std::min(width - 8, fromLeading);
}

std::string stopHandleTooltip(double location) {
    return "Gradient stop " + wholeOrShortestText(std::round(location * 100)) + "%";
}

} // namespace zentik
