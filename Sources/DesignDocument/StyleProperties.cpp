/*
 * Checks styles, paints, effects and image transforms for finite numbers and converts them to and
 * from JSON. For the structured types, a toJSON overload writes members to a JsonEncoder and its
 * sibling returns a Json through jsonTree, so the member list stands in one place; the matching
 * fromJSON specialization reads the same keys back. Paint is the irregular case: a solid one is a
 * bare colour, a gradient is an object told apart by its "kind". The isFinite checks stand apart,
 * as neither the readers nor the writers here call them.
 */
#include "DesignDocument/StyleProperties.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace zentik {
namespace {

// The "kind" texts of paint objects. "solid" is a known kind that objects may nevertheless not use.
enum class PaintKind { solid, linearGradient, radialGradient };

constexpr std::string_view solidPaintObjectMessage =
    "Solid colors must be encoded as plain strings, not paint objects.";

} // namespace

// The texts stand in the order of PaintKind's enumerators, so a new kind needs its text at the
// same position. The specialization has to come before the first code that uses it for PaintKind,
// and outside the unnamed namespace, because it specializes a template of zentik.
template <> struct EnumTexts<PaintKind> {
    static constexpr std::array<std::string_view, 3> texts{"solid", "linearGradient", "radialGradient"};
};

template <> PaintKind fromJSON<PaintKind>(const JsonReader& reader) {
    return reader.enumeration<PaintKind>();
}

std::optional<ColorValue> Paint::solidColor() const {
    // get_if gives null when the paint holds a gradient, so a gradient yields no colour instead of
    // throwing.
    if (const Solid* solid = std::get_if<Solid>(&value_)) {
        return solid->color;
    }
    return std::nullopt;
}

namespace {

// An empty list counts as finite, since all_of is true when there is nothing to test. Only
// locations are looked at, not colours.
bool stopsAreFinite(const std::vector<GradientStop>& stops) {
    return std::all_of(stops.begin(), stops.end(),
                       [](const GradientStop& stop) { return std::isfinite(stop.location); });
}

// An absent paint passes. The test for absence must come first, because it guards the dereference
// after it.
bool optionalPaintIsFinite(const std::optional<Paint>& paint) {
    return !paint || paint->isFinite();
}

} // namespace

bool Paint::isFinite() const noexcept {
    if (const auto* linear = std::get_if<LinearGradient>(&value_)) {
        return stopsAreFinite(linear->stops) && linear->startPoint.isFinite() && linear->endPoint.isFinite();
    }
    if (const auto* radial = std::get_if<RadialGradient>(&value_)) {
        return stopsAreFinite(radial->stops) && radial->center.isFinite() && std::isfinite(radial->radius);
    }
    // Reached when the paint holds neither gradient, as with a solid colour, which has no
    // coordinates to test.
    return true;
}

bool StyleEffect::isFinite() const noexcept {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(blur) && std::isfinite(opacity);
}

// True only if every floating-point member is finite, including those inside the paints and
// effects. An absent paint or font size passes, and so does an empty effect list. fontWeight is
// left out because an integer is always finite.
bool StyleProperties::isFinite() const noexcept {
    return optionalPaintIsFinite(fill) && optionalPaintIsFinite(stroke) && std::isfinite(strokeWidth) &&
           std::isfinite(opacity) && std::isfinite(cornerRadius) && (!fontSize || std::isfinite(*fontSize)) &&
           std::all_of(effects.begin(), effects.end(),
                       [](const StyleEffect& effect) { return effect.isFinite(); });
}

bool ImageTransform::isFinite() const noexcept {
    return std::isfinite(offsetX) && std::isfinite(offsetY) && std::isfinite(scale);
}

// Members go out in alphabetical order of their keys, as in the other object writers here. A new
// member belongs at its sorted place, or the output loses that order.
void toJSON(JsonEncoder& json, const GradientStop& stop) {
    json.beginObject();
    json.member("color", stop.color);
    json.member("location", stop.location);
    json.endObject();
}

Json toJSON(const GradientStop& stop) {
    return jsonTree(stop);
}

template <> GradientStop fromJSON<GradientStop>(const JsonReader& reader) {
    return {.color = reader.decode<ColorValue>("color"), .location = reader.decode<double>("location")};
}

namespace {

// Visitor with one overload per form of paint; std::visit does not compile if some alternative has
// no match. It borrows the encoder by reference, so it must not outlive the call that made it.
struct PaintEncoder {
    JsonEncoder& json;

    // Opens no object: the colour itself is the whole value, which is the form fromJSON<Paint>
    // takes in its string branch.
    void operator()(const Paint::Solid& solid) const { toJSON(json, solid.color); }
    void operator()(const Paint::LinearGradient& gradient) const {
        json.beginObject();
        json.member("endPoint", gradient.endPoint);
        json.member("kind", PaintKind::linearGradient);
        json.member("startPoint", gradient.startPoint);
        json.member("stops", gradient.stops);
        json.endObject();
    }
    void operator()(const Paint::RadialGradient& gradient) const {
        json.beginObject();
        json.member("center", gradient.center);
        json.member("kind", PaintKind::radialGradient);
        json.member("radius", gradient.radius);
        json.member("stops", gradient.stops);
        json.endObject();
    }
};

} // namespace

void toJSON(JsonEncoder& json, const Paint& paint) {
    std::visit(PaintEncoder{json}, paint.value());
}

Json toJSON(const Paint& paint) {
    return jsonTree(paint);
}

namespace {

// Expects that the caller has already read "kind". The members are read one statement at a time,
// so if reading the stops throws, the points are never looked at.
Paint readLinearGradient(const JsonReader& reader) {
    std::vector<GradientStop> stops = reader.required("stops").decodeArray<GradientStop>();
    const Point startPoint = reader.decode<Point>("startPoint");
    const Point endPoint = reader.decode<Point>("endPoint");
    return Paint::linearGradient(std::move(stops), startPoint, endPoint);
}

Paint readRadialGradient(const JsonReader& reader) {
    std::vector<GradientStop> stops = reader.required("stops").decodeArray<GradientStop>();
    const Point center = reader.decode<Point>("center");
    const double radius = reader.decode<double>("radius");
    return Paint::radialGradient(std::move(stops), center, radius);
}

// Solid paints have exactly one spelling, the plain colour string, even when the object carries a colour.
[[noreturn]] void rejectSolidPaintObject(const JsonReader& reader) {
    // The path is that of the paint object as a whole, not of its "kind" member, since the object
    // form itself is what is refused.
    throw JsonReadError(JsonReadErrorKind::typeMismatch, reader.path(), std::nullopt,
                        std::string(solidPaintObjectMessage));
}

} // namespace

template <> Paint fromJSON<Paint>(const JsonReader& reader) {
    // Tested before "kind" is asked for, because a plain string has no members. Any string is
    // taken as a solid colour and handed to ColorValue.
    if (reader.isString()) {
        return Paint::solid(ColorValue(reader.string()));
    }
    switch (reader.decode<PaintKind>("kind")) {
    case PaintKind::solid:
        // Needs no break: the function is [[noreturn]], so control cannot fall into the gradient
        // case. An object with "kind": "solid" therefore ends in a typeMismatch error, whatever
        // other members it has.
        rejectSolidPaintObject(reader);
    case PaintKind::linearGradient:
        return readLinearGradient(reader);
    case PaintKind::radialGradient:
        // Leaves the switch for the return below it, which serves radial gradients only, as the
        // other two kinds have returned or thrown by then.
        break;
    }
    return readRadialGradient(reader);
}

Json toJSON(StyleEffect::Kind kind) {
    return Json(std::string(toText(kind)));
}

template <> StyleEffect::Kind fromJSON<StyleEffect::Kind>(const JsonReader& reader) {
    return reader.enumeration<StyleEffect::Kind>();
}

void toJSON(JsonEncoder& json, const StyleEffect& effect) {
    json.beginObject();
    json.member("blur", effect.blur);
    json.member("color", effect.color);
    json.member("kind", effect.kind);
    json.member("opacity", effect.opacity);
    json.member("x", effect.x);
    json.member("y", effect.y);
    json.endObject();
}

Json toJSON(const StyleEffect& effect) {
    return jsonTree(effect);
}

// Unlike the style reader, this one supplies no fallback for any member. Braced initializers run
// from left to right, so "kind" is read first and "opacity" last, which differs from the order
// they are written in.
template <> StyleEffect fromJSON<StyleEffect>(const JsonReader& reader) {
    return {
        .kind = reader.decode<StyleEffect::Kind>("kind"),
        .color = reader.decode<ColorValue>("color"),
        .x = reader.decode<double>("x"),
        .y = reader.decode<double>("y"),
        .blur = reader.decode<double>("blur"),
        .opacity = reader.decode<double>("opacity"),
    };
}

// Builds a style whose paints are solid colours. A colour that is not given leaves its paint at
// the default, and strokeWidth and effects, which have no parameter, keep theirs too.
StyleProperties StyleProperties::withColors(std::optional<ColorValue> fill, std::optional<ColorValue> stroke,
                                            double opacity, double cornerRadius,
                                            std::optional<double> fontSize,
                                            std::optional<std::int64_t> fontWeight) {
    StyleProperties style;
    if (fill) {
        style.fill = Paint::solid(std::move(*fill));
    }
    if (stroke) {
        style.stroke = Paint::solid(std::move(*stroke));
    }
    style.opacity = opacity;
    style.cornerRadius = cornerRadius;
    style.fontSize = fontSize;
    style.fontWeight = fontWeight;
    return style;
}

void toJSON(JsonEncoder& json, const StyleProperties& style) {
    json.beginObject();
    json.member("cornerRadius", style.cornerRadius);
    json.member("effects", style.effects);
    json.member("fill", style.fill);
    json.member("fontSize", style.fontSize);
    json.member("fontWeight", style.fontWeight);
    json.member("opacity", style.opacity);
    json.member("stroke", style.stroke);
    json.member("strokeWidth", style.strokeWidth);
    json.endObject();
}

Json toJSON(const StyleProperties& style) {
    return jsonTree(style);
}

template <> StyleProperties fromJSON<StyleProperties>(const JsonReader& reader) {
    // Every key is optional: absent or null takes the field's default.
    const StyleProperties defaults;
    // The optional members take no value_or: when absent or null they stay empty, so a style
    // without "fill" is told apart from one with a colour.
    std::optional<Paint> fill = reader.decodeIfPresent<Paint>("fill");
    std::optional<Paint> stroke = reader.decodeIfPresent<Paint>("stroke");
    // value_or replaces only a missing value, so an explicit 0 is kept: "strokeWidth": 0 gives 0,
    // while leaving the key out gives defaults.strokeWidth.
    const double strokeWidth = reader.decodeIfPresent<double>("strokeWidth").value_or(defaults.strokeWidth);
    const double opacity = reader.decodeIfPresent<double>("opacity").value_or(defaults.opacity);
    const double cornerRadius =
        reader.decodeIfPresent<double>("cornerRadius").value_or(defaults.cornerRadius);
    const std::optional<double> fontSize = reader.decodeIfPresent<double>("fontSize");
    std::optional<std::int64_t> fontWeight;
    // Read through int64() rather than as a double, to match the integer field.
    if (std::optional<JsonReader> member = reader.optional("fontWeight")) {
        fontWeight = member->int64();
    }
    std::vector<StyleEffect> effects;
    // A missing or null "effects" and an empty array give the same result, an empty vector.
    if (std::optional<JsonReader> member = reader.optional("effects")) {
        effects = member->decodeArray<StyleEffect>();
    }
    // Designated initializers must follow the order in which the fields are declared, so a new
    // field goes in at its declared position.
    return {
        .fill = std::move(fill),
        .stroke = std::move(stroke),
        .strokeWidth = strokeWidth,
        .opacity = opacity,
        .cornerRadius = cornerRadius,
        .fontSize = fontSize,
        .fontWeight = fontWeight,
        .effects = std::move(effects),
    };
}

Json toJSON(ImageContentMode mode) {
    return Json(std::string(toText(mode)));
}

template <> ImageContentMode fromJSON<ImageContentMode>(const JsonReader& reader) {
    return reader.enumeration<ImageContentMode>();
}

void toJSON(JsonEncoder& json, const ImageTransform& transform) {
    json.beginObject();
    json.member("offsetX", transform.offsetX);
    json.member("offsetY", transform.offsetY);
    json.member("scale", transform.scale);
    json.endObject();
}

Json toJSON(const ImageTransform& transform) {
    return jsonTree(transform);
}

// All three members are read without a fallback, so no default scale or offset is filled in here.
template <> ImageTransform fromJSON<ImageTransform>(const JsonReader& reader) {
    return {
        .offsetX = reader.decode<double>("offsetX"),
        .offsetY = reader.decode<double>("offsetY"),
        .scale = reader.decode<double>("scale"),
    };
}

} // namespace zentik
