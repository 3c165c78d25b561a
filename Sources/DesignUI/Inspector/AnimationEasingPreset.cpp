/*
 * Translates between the easing presets and actual easings. One table, indexed by the preset's
 * enum value, supplies the titles, subtitles and curves, so its order must follow the enum. The
 * way back, matchingPreset, goes by the easing's kind first and compares control points only for
 * custom curves.
 */
#include "DesignUI/Inspector/AnimationEasingPreset.hpp"

#include <cmath>

namespace zentik {

namespace {

struct EasingPresetRow {
    std::string_view title;
    std::string_view subtitle;
    // A function rather than a stored easing, so the curve is built when asked for.
    AnimationEasing (*curve)();
};

// The curve stored when Custom itself is chosen. matchingPreset does not compare against it, as
// Custom is the fallback there.
AnimationEasing customPresetCurve() {
    return AnimationEasing::customBezier(0.25, 0.1, 0.25, 1);
}

// In AnimationEasingPreset order.
const std::array<EasingPresetRow, 7> easingPresetRows{{
    {"Linear", "Constant", &AnimationEasing::linear},
    {"Enter", "Fast start", &AnimationEasing::enter},
    {"Exit", "Fast end", &AnimationEasing::exit},
    {"Smooth", "Soft", &AnimationEasing::smooth},
    {"Snappy", "Crisp", &AnimationEasing::snappy},
    {"Bounce", "Overshoot", &AnimationEasing::bounce},
    {"Custom", "Edited", &customPresetCurve},
}};

const EasingPresetRow& easingPresetRow(AnimationEasingPreset preset) {
    return easingPresetRows.at(static_cast<std::size_t>(preset));
}

constexpr double presetMatchTolerance = 0.0001;

bool nearlyEqualPoints(const BezierControlPoints& a, const BezierControlPoints& b) {
    return std::abs(a.x1 - b.x1) < presetMatchTolerance && std::abs(a.y1 - b.y1) < presetMatchTolerance &&
           std::abs(a.x2 - b.x2) < presetMatchTolerance && std::abs(a.y2 - b.y2) < presetMatchTolerance;
}

} // namespace

// Indexes without a bounds check, since at() could throw out of a noexcept function. The preset
// must therefore be one of the seven cases.
std::string_view presetTitle(AnimationEasingPreset preset) noexcept {
    return easingPresetRows[static_cast<std::size_t>(preset)].title;
}

std::string_view presetSubtitle(AnimationEasingPreset preset) noexcept {
    return easingPresetRows[static_cast<std::size_t>(preset)].subtitle;
}

AnimationEasing presetCurve(AnimationEasingPreset preset) {
    return easingPresetRow(preset).curve();
}

AnimationEasingPreset matchingPreset(const AnimationEasing& easing) {
    switch (easing.kind()) {
    case AnimationEasingKind::linear:
        return AnimationEasingPreset::linear;
    case AnimationEasingKind::easeIn:
        return AnimationEasingPreset::exit;
    case AnimationEasingKind::easeOut:
        return AnimationEasingPreset::enter;
    case AnimationEasingKind::easeInOut:
        return AnimationEasingPreset::smooth;
    case AnimationEasingKind::customBezier:
        break;
    }
    // Only custom curves get here, and the dereference relies on their having control points. The
    // same is required of the curve of each preset in the list below.
    const BezierControlPoints points = *easing.controlPoints();
    for (const AnimationEasingPreset preset :
         {AnimationEasingPreset::enter, AnimationEasingPreset::exit, AnimationEasingPreset::smooth,
          AnimationEasingPreset::snappy, AnimationEasingPreset::bounce}) {
        if (nearlyEqualPoints(points, *presetCurve(preset).controlPoints())) {
            return preset;
        }
    }
    return AnimationEasingPreset::custom;
}

} // namespace zentik
