/*
 * Converts layout values to and from JSON and checks that their numbers are finite. A layout is
 * written and read through the functions of its parts, with a dimension stored as an object whose
 * kind says which variant alternative it holds. The layout reader fills gaps from a default
 * layout, while constraints and dimensions have keys they insist on. No reader here calls
 * isFinite, so a caller has to ask it separately.
 */
#include "DesignDocument/LayoutProperties.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace zentik {
namespace {

enum class DimensionKind { fixed, fill, hug };

} // namespace

// The texts stand in enumerator order: fill has the value 1 and is texts[1]. The unnamed namespace
// is closed first because a specialization has to stand in a namespace that encloses its template.
template <> struct EnumTexts<DimensionKind> {
    static constexpr std::array<std::string_view, 3> texts{"fixed", "fill", "hug"};
};

template <> DimensionKind fromJSON<DimensionKind>(const JsonReader& reader) {
    return reader.enumeration<DimensionKind>();
}

namespace {

// Fill and hug carry no number, so they count as finite; a fixed length of infinity or NaN does
// not.
bool dimensionIsFinite(const Dimension& dimension) {
    const std::optional<double> length = dimension.fixedValue();
    return !length || std::isfinite(*length);
}

} // namespace

bool LayoutProperties::isFinite() const noexcept {
    // Unset optionals pass, so a layout without x, y or a reference size can still be finite; a
    // single NaN, say in gap, makes the whole layout fail.
    return (!x || std::isfinite(*x)) && (!y || std::isfinite(*y)) && dimensionIsFinite(width) &&
           dimensionIsFinite(height) && padding.isFinite() && std::isfinite(gap) &&
           (!constraints.referenceSize || constraints.referenceSize->isFinite());
}

void toJSON(JsonEncoder& json, const LayoutConstraints& constraints) {
    json.beginObject();
    json.member("horizontal", constraints.horizontal);
    json.member("referenceSize", constraints.referenceSize);
    json.member("vertical", constraints.vertical);
    json.endObject();
}

Json toJSON(const LayoutConstraints& constraints) {
    return jsonTree(constraints);
}

template <> LayoutConstraints fromJSON<LayoutConstraints>(const JsonReader& reader) {
    // Once a constraints object is there, both axes must be named; only the reference size may be
    // missing.
    return {
        .horizontal = reader.decode<HorizontalConstraint>("horizontal"),
        .vertical = reader.decode<VerticalConstraint>("vertical"),
        .referenceSize = reader.decodeIfPresent<Size>("referenceSize"),
    };
}

void toJSON(JsonEncoder& json, const Dimension& dimension) {
    json.beginObject();
    // Only a fixed dimension has a value member: a length of 120 is written as kind fixed with
    // value 120, hug as kind hug alone. A further variant alternative would fall into the else
    // branch and be written as hug.
    if (const auto* fixed = std::get_if<Dimension::Fixed>(&dimension.value)) {
        json.member("kind", DimensionKind::fixed);
        json.member("value", fixed->value);
    } else {
        json.member("kind", dimension.isFill() ? DimensionKind::fill : DimensionKind::hug);
    }
    json.endObject();
}

Json toJSON(const Dimension& dimension) {
    return jsonTree(dimension);
}

template <> Dimension fromJSON<Dimension>(const JsonReader& reader) {
    // The kind decides whether value is read at all, so a value beside fill or hug is ignored.
    switch (reader.decode<DimensionKind>("kind")) {
    case DimensionKind::fixed:
        return Dimension::fixed(reader.decode<double>("value"));
    case DimensionKind::fill:
        return Dimension::fill();
    case DimensionKind::hug:
        // Leaves by the return after the switch, which gives the function a result on every path.
        break;
    }
    return Dimension::hug();
}

void toJSON(JsonEncoder& json, const LayoutProperties& layout) {
    json.beginObject();
    json.member("alignItems", layout.alignItems);
    json.member("constraints", layout.constraints);
    json.member("direction", layout.direction);
    json.member("gap", layout.gap);
    json.member("height", layout.height);
    json.member("justifyContent", layout.justifyContent);
    json.member("padding", layout.padding);
    json.member("positioning", layout.positioning);
    json.member("width", layout.width);
    json.member("x", layout.x);
    json.member("y", layout.y);
    json.endObject();
}

Json toJSON(const LayoutProperties& layout) {
    return jsonTree(layout);
}

template <> LayoutProperties fromJSON<LayoutProperties>(const JsonReader& reader) {
    // Every key is optional: absent or null takes the field's default.
    const LayoutProperties defaults;
    // The initializers follow the struct's declaration order, as C++ requires, not the sorted
    // order of the writer. x and y have no default to fall back on and stay empty: an object with
    // just a gap of 8 reads as hug by hug, freeform, with no position.
    return {
        .x = reader.decodeIfPresent<double>("x"),
        .y = reader.decodeIfPresent<double>("y"),
        .width = reader.decodeIfPresent<Dimension>("width").value_or(defaults.width),
        .height = reader.decodeIfPresent<Dimension>("height").value_or(defaults.height),
        .positioning = reader.decodeIfPresent<PositioningMode>("positioning").value_or(defaults.positioning),
        .direction = reader.decodeIfPresent<LayoutDirection>("direction").value_or(defaults.direction),
        .padding = reader.decodeIfPresent<Insets>("padding").value_or(defaults.padding),
        .gap = reader.decodeIfPresent<double>("gap").value_or(defaults.gap),
        .alignItems = reader.decodeIfPresent<LayoutAlignment>("alignItems").value_or(defaults.alignItems),
        .justifyContent =
            reader.decodeIfPresent<LayoutDistribution>("justifyContent").value_or(defaults.justifyContent),
        .constraints =
            reader.decodeIfPresent<LayoutConstraints>("constraints").value_or(defaults.constraints),
    };
}

} // namespace zentik
