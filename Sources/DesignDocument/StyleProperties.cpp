#include "DesignDocument/StyleProperties.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zentik {
namespace {

// The "kind" texts of paint objects. "solid" is a known kind that objects may nevertheless not use.
enum class PaintKind { solid, linearGradient, radialGradient };

constexpr std::string_view solidPaintObjectMessage =
    "Solid colors must be encoded as plain strings, not paint objects.";

Json stopsJSON(const std::vector<GradientStop>& stops) {
    Json array = Json::array();
    for (const GradientStop& stop : stops) {
        array.push_back(toJSON(stop));
    }
    return array;
}

Json effectsJSON(const std::vector<StyleEffect>& effects) {
    Json array = Json::array();
    for (const StyleEffect& effect : effects) {
        array.push_back(toJSON(effect));
    }
    return array;
}

} // namespace

template <> struct EnumTexts<PaintKind> {
    static constexpr std::array<std::string_view, 3> texts{"solid", "linearGradient", "radialGradient"};
};

template <> PaintKind fromJSON<PaintKind>(const JsonReader& reader) {
    return reader.enumeration<PaintKind>();
}

std::optional<ColorValue> Paint::solidColor() const {
    if (const Solid* solid = std::get_if<Solid>(&value_)) {
        return solid->color;
    }
    return std::nullopt;
}

Json toJSON(const GradientStop& stop) {
    return Json{{"color", toJSON(stop.color)}, {"location", stop.location}};
}

template <> GradientStop fromJSON<GradientStop>(const JsonReader& reader) {
    return {.color = reader.decode<ColorValue>("color"), .location = reader.decode<double>("location")};
}

namespace {

struct PaintWriter {
    Json operator()(const Paint::Solid& solid) const { return toJSON(solid.color); }
    Json operator()(const Paint::LinearGradient& gradient) const {
        return Json{
            {"kind", std::string(toText(PaintKind::linearGradient))},
            {"stops", stopsJSON(gradient.stops)},
            {"startPoint", toJSON(gradient.startPoint)},
            {"endPoint", toJSON(gradient.endPoint)},
        };
    }
    Json operator()(const Paint::RadialGradient& gradient) const {
        return Json{
            {"kind", std::string(toText(PaintKind::radialGradient))},
            {"stops", stopsJSON(gradient.stops)},
            {"center", toJSON(gradient.center)},
            {"radius", gradient.radius},
        };
    }
};

} // namespace

Json toJSON(const Paint& paint) {
    return std::visit(PaintWriter{}, paint.value());
}

namespace {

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
    throw JsonReadError(JsonReadErrorKind::typeMismatch, reader.path(), std::nullopt,
                        std::string(solidPaintObjectMessage));
}

} // namespace

template <> Paint fromJSON<Paint>(const JsonReader& reader) {
    if (reader.isString()) {
        return Paint::solid(ColorValue(reader.string()));
    }
    switch (reader.decode<PaintKind>("kind")) {
    case PaintKind::solid:
        rejectSolidPaintObject(reader);
    case PaintKind::linearGradient:
        return readLinearGradient(reader);
    case PaintKind::radialGradient:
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

Json toJSON(const StyleEffect& effect) {
    return Json{
        {"kind", toJSON(effect.kind)}, {"color", toJSON(effect.color)}, {"x", effect.x}, {"y", effect.y},
        {"blur", effect.blur},         {"opacity", effect.opacity},
    };
}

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

Json toJSON(const StyleProperties& style) {
    Json json{
        {"strokeWidth", style.strokeWidth},
        {"opacity", style.opacity},
        {"cornerRadius", style.cornerRadius},
        {"effects", effectsJSON(style.effects)},
    };
    if (style.fill) {
        json["fill"] = toJSON(*style.fill);
    }
    if (style.stroke) {
        json["stroke"] = toJSON(*style.stroke);
    }
    if (style.fontSize) {
        json["fontSize"] = *style.fontSize;
    }
    if (style.fontWeight) {
        json["fontWeight"] = *style.fontWeight;
    }
    return json;
}

template <> StyleProperties fromJSON<StyleProperties>(const JsonReader& reader) {
    // Every key is optional: absent or null takes the field's default.
    const StyleProperties defaults;
    std::optional<Paint> fill = reader.decodeIfPresent<Paint>("fill");
    std::optional<Paint> stroke = reader.decodeIfPresent<Paint>("stroke");
    const double strokeWidth = reader.decodeIfPresent<double>("strokeWidth").value_or(defaults.strokeWidth);
    const double opacity = reader.decodeIfPresent<double>("opacity").value_or(defaults.opacity);
    const double cornerRadius =
        reader.decodeIfPresent<double>("cornerRadius").value_or(defaults.cornerRadius);
    const std::optional<double> fontSize = reader.decodeIfPresent<double>("fontSize");
    std::optional<std::int64_t> fontWeight;
    if (std::optional<JsonReader> member = reader.optional("fontWeight")) {
        fontWeight = member->int64();
    }
    std::vector<StyleEffect> effects;
    if (std::optional<JsonReader> member = reader.optional("effects")) {
        effects = member->decodeArray<StyleEffect>();
    }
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

Json toJSON(const ImageTransform& transform) {
    return Json{{"offsetX", transform.offsetX}, {"offsetY", transform.offsetY}, {"scale", transform.scale}};
}

template <> ImageTransform fromJSON<ImageTransform>(const JsonReader& reader) {
    return {
        .offsetX = reader.decode<double>("offsetX"),
        .offsetY = reader.decode<double>("offsetY"),
        .scale = reader.decode<double>("scale"),
    };
}

} // namespace zentik
