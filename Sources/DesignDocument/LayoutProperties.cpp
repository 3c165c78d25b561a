#include "DesignDocument/LayoutProperties.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zentik {
namespace {

enum class DimensionKind { fixed, fill, hug };

} // namespace

template <> struct EnumTexts<DimensionKind> {
    static constexpr std::array<std::string_view, 3> texts{"fixed", "fill", "hug"};
};

template <> DimensionKind fromJSON<DimensionKind>(const JsonReader& reader) {
    return reader.enumeration<DimensionKind>();
}

Json toJSON(const LayoutConstraints& constraints) {
    Json json{
        {"horizontal", toJSON(constraints.horizontal)},
        {"vertical", toJSON(constraints.vertical)},
    };
    if (constraints.referenceSize) {
        json["referenceSize"] = toJSON(*constraints.referenceSize);
    }
    return json;
}

template <> LayoutConstraints fromJSON<LayoutConstraints>(const JsonReader& reader) {
    return {
        .horizontal = reader.decode<HorizontalConstraint>("horizontal"),
        .vertical = reader.decode<VerticalConstraint>("vertical"),
        .referenceSize = reader.decodeIfPresent<Size>("referenceSize"),
    };
}

Json toJSON(const Dimension& dimension) {
    if (const auto* fixed = std::get_if<Dimension::Fixed>(&dimension.value)) {
        return Json{{"kind", std::string(toText(DimensionKind::fixed))}, {"value", fixed->value}};
    }
    const DimensionKind kind = dimension.isFill() ? DimensionKind::fill : DimensionKind::hug;
    return Json{{"kind", std::string(toText(kind))}};
}

template <> Dimension fromJSON<Dimension>(const JsonReader& reader) {
    switch (reader.decode<DimensionKind>("kind")) {
    case DimensionKind::fixed:
        return Dimension::fixed(reader.decode<double>("value"));
    case DimensionKind::fill:
        return Dimension::fill();
    case DimensionKind::hug:
        break;
    }
    return Dimension::hug();
}

Json toJSON(const LayoutProperties& layout) {
    Json json{
        {"width", toJSON(layout.width)},
        {"height", toJSON(layout.height)},
        {"positioning", toJSON(layout.positioning)},
        {"direction", toJSON(layout.direction)},
        {"padding", toJSON(layout.padding)},
        {"gap", layout.gap},
        {"alignItems", toJSON(layout.alignItems)},
        {"justifyContent", toJSON(layout.justifyContent)},
        {"constraints", toJSON(layout.constraints)},
    };
    if (layout.x) {
        json["x"] = *layout.x;
    }
    if (layout.y) {
        json["y"] = *layout.y;
    }
    return json;
}

template <> LayoutProperties fromJSON<LayoutProperties>(const JsonReader& reader) {
    // Every key is optional: absent or null takes the field's default.
    const LayoutProperties defaults;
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
