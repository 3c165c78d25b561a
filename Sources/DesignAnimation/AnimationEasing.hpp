#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace zentik {

// The cases of AnimationEasing, in the order of its alternatives; the texts are the JSON "type" values.
enum class AnimationEasingKind { linear, easeIn, easeOut, easeInOut, customBezier };

template <> struct EnumTexts<AnimationEasingKind> {
    static constexpr std::array<std::string_view, 5> texts{
        "linear", "easeIn", "easeOut", "easeInOut", "customBezier",
    };
};

// The two inner control points of a cubic Bezier curve from (0, 0) to (1, 1).
struct BezierControlPoints {
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    friend bool operator==(const BezierControlPoints&, const BezierControlPoints&) = default;
};

// The timing curve applied to the progress of every keyframe segment. Every case except linear is a cubic
// Bezier curve; the named presets are custom curves that the inspector offers by name.
struct AnimationEasing {
    struct Linear {
        friend bool operator==(const Linear&, const Linear&) = default;
    };
    struct EaseIn {
        friend bool operator==(const EaseIn&, const EaseIn&) = default;
    };
    struct EaseOut {
        friend bool operator==(const EaseOut&, const EaseOut&) = default;
    };
    struct EaseInOut {
        friend bool operator==(const EaseInOut&, const EaseInOut&) = default;
    };
    struct CustomBezier {
        BezierControlPoints points;
        friend bool operator==(const CustomBezier&, const CustomBezier&) = default;
    };

    // Alternatives in AnimationEasingKind order.
    std::variant<Linear, EaseIn, EaseOut, EaseInOut, CustomBezier> value;

    static AnimationEasing linear() { return {Linear{}}; }
    static AnimationEasing easeIn() { return {EaseIn{}}; }
    static AnimationEasing easeOut() { return {EaseOut{}}; }
    static AnimationEasing easeInOut() { return {EaseInOut{}}; }
    static AnimationEasing customBezier(double x1, double y1, double x2, double y2) {
        return {CustomBezier{{x1, y1, x2, y2}}};
    }

    // Presets.
    static AnimationEasing enter() { return customBezier(0, 0, 0.2, 1); }
    static AnimationEasing exit() { return customBezier(0.4, 0, 1, 1); }
    static AnimationEasing smooth() { return customBezier(0.4, 0, 0.2, 1); }
    static AnimationEasing snappy() { return customBezier(0.2, 0, 0, 1); }
    // Overshoots: y1 above 1 takes the eased progress beyond 1 for part of the segment.
    static AnimationEasing bounce() { return customBezier(0.34, 1.56, 0.64, 1); }

    AnimationEasingKind kind() const noexcept { return static_cast<AnimationEasingKind>(value.index()); }
    // "Linear", "Ease In", "Ease Out", "Ease In Out" or "Custom".
    std::string_view title() const noexcept;
    // The curve's control points; none for linear.
    std::optional<BezierControlPoints> controlPoints() const noexcept;

    friend bool operator==(const AnimationEasing&, const AnimationEasing&) = default;
};

// Always the object form: {"type"} plus "x1", "y1", "x2", "y2" for a custom curve.
void toJSON(JsonEncoder& json, const AnimationEasing& easing);
Json toJSON(const AnimationEasing& easing);
// Lenient: a plain string is accepted too (see the definition); an object needs a known "type".
template <> AnimationEasing fromJSON<AnimationEasing>(const JsonReader& reader);

} // namespace zentik
