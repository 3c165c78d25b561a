/*
 * Works out what each action of the paint row does, as functions of the paint and local state,
 * without touching widgets or the binding. Gradients are read in two ways: primaryColor and the
 * geometry changes use the stored stops, while selectedStopIndex counts in the normalised ones. An
 * outcome tells through writesPaint whether its paint is to be written. A bare missing paint means
 * removal from paintFromPrimaryHex, but "not applicable" from paintWithDirection and
 * paintWithRadial.
 */
#include "DesignUI/Inspector/PaintEditorRowRules.hpp"

#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/GradientStopEditing.hpp"

#include <algorithm>
#include <variant>

namespace zentik {

namespace {

// The pointer leads into the given paint and is valid only while that paint lives unchanged. Null
// means the paint is not a gradient, which callers use as their test for a solid one.
const std::vector<GradientStop>* storedGradientStops(const Paint& paint) {
    if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
        return &linear->stops;
    }
    if (const auto* radial = std::get_if<Paint::RadialGradient>(&paint.value())) {
        return &radial->stops;
    }
    return nullptr;
}

// The same gradient with other stops; a solid paint stays as it is.
Paint withGradientStops(const Paint& paint, std::vector<GradientStop> stops) {
    if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
        return Paint::linearGradient(std::move(stops), linear->startPoint, linear->endPoint);
    }
    if (const auto* radial = std::get_if<Paint::RadialGradient>(&paint.value())) {
        return Paint::radialGradient(std::move(stops), radial->center, radial->radius);
    }
    return paint;
}

bool hasGradientShape(const std::optional<Paint>& paint, GradientShape shape) {
    if (!paint) {
        return false;
    }
    return shape == GradientShape::linear ? std::holds_alternative<Paint::LinearGradient>(paint->value())
                                          : std::holds_alternative<Paint::RadialGradient>(paint->value());
}

// The fallback serves both a missing paint and a gradient without stops.
ColorValue primaryOr(const std::optional<Paint>& paint, std::string_view fallback) {
    return primaryColor(paint).value_or(ColorValue(fallback));
}

// An empty paint is still a write here: it tells the row to remove the paint.
PaintRowOutcome writingPaint(std::optional<Paint> paint, PaintRowState state) {
    return {state, true, std::move(paint)};
}

} // namespace

std::optional<ColorValue> primaryColor(const std::optional<Paint>& paint) {
    if (!paint) {
        return std::nullopt;
    }
    if (const std::vector<GradientStop>* stops = storedGradientStops(*paint)) {
        return stops->empty() ? std::nullopt : std::optional<ColorValue>(stops->front().color);
    }
    return paint->solidColor();
}

ColorValue activeColor(const std::optional<Paint>& paint, std::size_t selectedStopIndex) {
    if (!paint) {
        return ColorValue(noPaintActiveColor);
    }
    if (storedGradientStops(*paint) == nullptr) {
        return *paint->solidColor();
    }
    // The result is dereferenced unchecked, so this relies on a stop being found. The colour is
    // copied out within the expression, while the temporary list still exists.
    return selectedStop(normalizedStops(*paint), selectedStopIndex)->color;
}

Paint paintWithActiveColor(const std::optional<Paint>& paint, std::size_t selectedStopIndex,
                           const ColorValue& color) {
    if (!paint || storedGradientStops(*paint) == nullptr) {
        return Paint::solid(color);
    }
    return withGradientStops(*paint, recoloredStops(normalizedStops(*paint), selectedStopIndex, color));
}

std::optional<Paint> paintFromPrimaryHex(std::string_view text) {
    if (std::optional<ColorValue> typed = typedColorText(text)) {
        return Paint::solid(std::move(*typed));
    }
    return std::nullopt;
}

// Nothing but the primary colour survives. Choosing linear for a solid #FF0000 gives #FF0000 at 0
// and gradientEndColor at 1, running from corner (0, 0) to (1, 1). Choosing the kind the paint
// already has likewise resets its stops and geometry.
PaintRowOutcome choosingPaintKind(const std::optional<Paint>& paint, PaintRowState state,
                                  PaintKindEntry entry) {
    switch (entry) {
    case PaintKindEntry::solid:
        return writingPaint(Paint::solid(primaryOr(paint, newSolidPaintColor)),
                            {state.selectedStopIndex, true});
    case PaintKindEntry::linear:
        return writingPaint(Paint::linearGradient({{primaryOr(paint, gradientStartColor), 0},
                                                   {ColorValue(gradientEndColor), 1}},
                                                  {0, 0}, {1, 1}),
                            {0, true});
    case PaintKindEntry::radial:
        return writingPaint(Paint::radialGradient({{primaryOr(paint, gradientStartColor), 0},
                                                   {ColorValue(newRadialEndColor), 1}},
                                                  {0.5, 0.5}, newRadialRadius),
                            {0, true});
    case PaintKindEntry::removePaint:
        break;
    }
    return writingPaint(std::nullopt, {state.selectedStopIndex, false});
}

PaintRowOutcome clickingPaintSwatch(const std::optional<Paint>& paint, PaintRowState state) {
    // Without paint the panel toggles too: a closed one opens on the new #344054 paint, while one
    // already open closes.
    const PaintRowState toggled{state.selectedStopIndex, !state.isColorPanelOpen};
    if (paint) {
        return {toggled, false, std::nullopt};
    }
    return writingPaint(Paint::solid(ColorValue(noPaintActiveColor)), toggled);
}

PaintRowOutcome updatingGradientStops(const std::optional<Paint>& paint, PaintRowState state,
                                      GradientShape shape, const std::vector<GradientStop>& stops) {
    if (!hasGradientShape(paint, shape)) {
        return {state, false, std::nullopt};
    }
    const Paint updated = gradientAsEdited(withGradientStops(*paint, stops));
    // The subtraction is unsigned, so it needs at least one normalised stop. With stop 3 selected
    // and three stops left, lastIndex is 2 and the selection becomes 2; a selection of 1 would
    // stay.
    const std::size_t lastIndex = normalizedStops(updated).size() - 1;
    return writingPaint(updated, {std::min(lastIndex, state.selectedStopIndex), state.isColorPanelOpen});
}

std::optional<Paint> paintWithDirection(const std::optional<Paint>& paint, Point startPoint, Point endPoint) {
    if (!hasGradientShape(paint, GradientShape::linear)) {
        return std::nullopt;
    }
    // Takes the stored stops, not the normalised ones, so moving the end points never reorders or
    // alters them.
    return Paint::linearGradient(*storedGradientStops(*paint), startPoint, endPoint);
}

std::optional<Paint> paintWithRadial(const std::optional<Paint>& paint, Point center, double radius) {
    if (!hasGradientShape(paint, GradientShape::radial)) {
        return std::nullopt;
    }
    return Paint::radialGradient(*storedGradientStops(*paint), center, radialSize(radius));
}

Paint gradientAsEdited(const Paint& gradient) {
    return withGradientStops(gradient, normalizedStops(gradient));
}

} // namespace zentik
