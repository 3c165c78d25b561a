/*
 * Gives each easing its display title, its curve and its JSON form. The variant's index doubles as
 * the kind, and the switches here rely on that. Reading accepts an older bare name or an object,
 * while writing produces only the object, so an old name is converted once it is saved again.
 */
#include "DesignAnimation/AnimationEasing.hpp"

#include <string>

namespace zentik {

std::string_view AnimationEasing::title() const noexcept {
    switch (kind()) {
    case AnimationEasingKind::linear:
        return "Linear";
    case AnimationEasingKind::easeIn:
        return "Ease In";
    case AnimationEasingKind::easeOut:
        return "Ease Out";
    case AnimationEasingKind::easeInOut:
        return "Ease In Out";
    case AnimationEasingKind::customBezier:
        return "Custom";
    }
    // Reached only for a kind outside the enumerators. Leaving out a default label lets compilers
    // warn when a new kind is not handled above.
    return "Custom";
}

std::optional<BezierControlPoints> AnimationEasing::controlPoints() const noexcept {
    switch (kind()) {
    case AnimationEasingKind::linear:
        // No points tells AnimationResolver::easedProgress to return the clamped progress
        // directly, without its bisection.
        return std::nullopt;
    case AnimationEasingKind::easeIn:
        return BezierControlPoints{0.42, 0, 1, 1};
    case AnimationEasingKind::easeOut:
        // Ease-out is ease-in turned by half a circle: each point (x, y) becomes (1 - x, 1 - y)
        // and the two swap places, so 0.42 turns into 0.58.
        return BezierControlPoints{0, 0, 0.58, 1};
    case AnimationEasingKind::easeInOut:
        return BezierControlPoints{0.42, 0, 0.58, 1};
    case AnimationEasingKind::customBezier:
        // The get cannot throw as long as the enum and the variant list their cases in the same
        // order. If they drifted apart, a mismatch would end the program, since this function is
        // noexcept.
        return std::get<CustomBezier>(value).points;
    }
    return std::nullopt;
}

void toJSON(JsonEncoder& json, const AnimationEasing& easing) {
    json.beginObject();
    json.member("type", easing.kind());
    if (const auto* custom = std::get_if<AnimationEasing::CustomBezier>(&easing.value)) {
        // The keys are sorted, x1, x2, y1, y2, whereas customBezier takes x1, y1, x2, y2.
        json.member("x1", custom->points.x1);
        json.member("x2", custom->points.x2);
        json.member("y1", custom->points.y1);
        json.member("y2", custom->points.y2);
    }
    json.endObject();
}

Json toJSON(const AnimationEasing& easing) {
    return jsonTree(easing);
}

namespace {

// Older files wrote easings as bare names. Such a name gives its case; "customBezier" without numbers gives a
// fixed curve, and any other text (even "linear" or an unknown name) gives linear.
AnimationEasing easingFromName(const std::string& name) {
    switch (fromText<AnimationEasingKind>(name).value_or(AnimationEasingKind::linear)) {
    case AnimationEasingKind::easeIn:
        return AnimationEasing::easeIn();
    case AnimationEasingKind::easeOut:
        return AnimationEasing::easeOut();
    case AnimationEasingKind::easeInOut:
        return AnimationEasing::easeInOut();
    case AnimationEasingKind::customBezier:
        return AnimationEasing::customBezier(0.25, 0.1, 0.25, 1.0);
    case AnimationEasingKind::linear:
        break;
    }
    return AnimationEasing::linear();
}

} // namespace

template <> AnimationEasing fromJSON<AnimationEasing>(const JsonReader& reader) {
    // The string test comes first because the code below looks up a member, which only an object
    // has. The two forms differ in strictness: an unknown bare name becomes linear, an unknown
    // "type" is refused.
    if (reader.isString()) {
        return easingFromName(reader.string());
    }
    // Members other than "type" are ignored except by the custom curve.
    switch (reader.required("type").enumeration<AnimationEasingKind>()) {
    case AnimationEasingKind::linear:
        return AnimationEasing::linear();
    case AnimationEasingKind::easeIn:
        return AnimationEasing::easeIn();
    case AnimationEasingKind::easeOut:
        return AnimationEasing::easeOut();
    case AnimationEasingKind::easeInOut:
        return AnimationEasing::easeInOut();
    case AnimationEasingKind::customBezier:
        break;
    }
    // All four numbers are read without a fallback curve, unlike the bare name "customBezier". No
    // range is applied here, so a preset such as bounce, with y1 at 1.56, reads back unchanged.
    const double x1 = reader.decode<double>("x1");
    const double y1 = reader.decode<double>("y1");
    const double x2 = reader.decode<double>("x2");
    const double y2 = reader.decode<double>("y2");
    return AnimationEasing::customBezier(x1, y1, x2, y2);
}

} // namespace zentik
