#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

struct GradientStop {
    ColorValue color;
    double location = 0; // position along the gradient

    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// What fills or strokes a shape. Gradient points are unit points within the painted shape (0 to 1 from the
// top-left corner); the radius is in points. Stops are stored as given, unsorted or empty included.
class Paint {
  public:
    struct Solid {
        ColorValue color;
        friend bool operator==(const Solid&, const Solid&) = default;
    };
    struct LinearGradient {
        std::vector<GradientStop> stops;
        Point startPoint;
        Point endPoint;
        friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
    };
    struct RadialGradient {
        std::vector<GradientStop> stops;
        Point center;
        double radius = 0;
        friend bool operator==(const RadialGradient&, const RadialGradient&) = default;
    };
    using Value = std::variant<Solid, LinearGradient, RadialGradient>;

    Paint(Solid solid) : value_(std::move(solid)) {}                // NOLINT: each case is a paint
    Paint(LinearGradient gradient) : value_(std::move(gradient)) {} // NOLINT
    Paint(RadialGradient gradient) : value_(std::move(gradient)) {} // NOLINT
    Paint(ColorValue color) : value_(Solid{std::move(color)}) {}    // NOLINT: a colour is a solid paint
    Paint(const char* colorText) : value_(Solid{ColorValue(colorText)}) {} // NOLINT: from text literals

    static Paint solid(ColorValue color) { return Paint(Solid{std::move(color)}); }
    static Paint linearGradient(std::vector<GradientStop> stops, Point startPoint, Point endPoint) {
        return Paint(LinearGradient{std::move(stops), startPoint, endPoint});
    }
    static Paint radialGradient(std::vector<GradientStop> stops, Point center, double radius) {
        return Paint(RadialGradient{std::move(stops), center, radius});
    }

    static const Paint clear;
    static const Paint black;
    static const Paint white;

    const Value& value() const noexcept { return value_; }
    // The colour of a solid paint; none for gradients.
    std::optional<ColorValue> solidColor() const;
    // No stop location, gradient point or radius is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const Paint&, const Paint&) = default;

  private:
    Value value_;
};

inline const Paint Paint::clear{ColorValue::clear};
inline const Paint Paint::black{ColorValue::black};
inline const Paint Paint::white{ColorValue::white};

// One drop shadow.
struct StyleEffect {
    enum class Kind { shadow };

    Kind kind = Kind::shadow;
    ColorValue color;
    double x = 0;
    double y = 0;
    double blur = 0;
    double opacity = 0;

    // No offset, blur or opacity is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const StyleEffect&, const StyleEffect&) = default;
};

template <> struct EnumTexts<StyleEffect::Kind> {
    static constexpr std::array<std::string_view, 1> texts{"shadow"};
};

// How a node looks. The defaults below are also what a missing JSON key reads as. Nothing is clamped:
// opacities above 1, negative stroke widths and negative blur are stored as they come.
struct StyleProperties {
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    double strokeWidth = 1;
    double opacity = 1;
    double cornerRadius = 0;
    std::optional<double> fontSize;
    std::optional<std::int64_t> fontWeight;
    std::vector<StyleEffect> effects;

    // A style from plain colours: a colour becomes a solid paint, an absent colour no paint; stroke width 1
    // and no effects.
    static StyleProperties withColors(std::optional<ColorValue> fill = std::nullopt,
                                      std::optional<ColorValue> stroke = std::nullopt, double opacity = 1,
                                      double cornerRadius = 0, std::optional<double> fontSize = std::nullopt,
                                      std::optional<std::int64_t> fontWeight = std::nullopt);

    // Every number, those of the paints and effects included, is neither infinite nor NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const StyleProperties&, const StyleProperties&) = default;
};

// How an image fills its node's frame.
enum class ImageContentMode { fit, fill, stretch };

template <> struct EnumTexts<ImageContentMode> {
    static constexpr std::array<std::string_view, 3> texts{"fit", "fill", "stretch"};
};

// The pan and zoom of an image inside its frame; nodes start with no offset and scale 1.
struct ImageTransform {
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1;

    // Neither offset nor the scale is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const ImageTransform&, const ImageTransform&) = default;
};

void toJSON(JsonEncoder& json, const GradientStop& stop);
void toJSON(JsonEncoder& json, const Paint& paint);
void toJSON(JsonEncoder& json, const StyleEffect& effect);
void toJSON(JsonEncoder& json, const StyleProperties& style);
void toJSON(JsonEncoder& json, const ImageTransform& transform);
Json toJSON(const GradientStop& stop);
Json toJSON(const Paint& paint);
Json toJSON(StyleEffect::Kind kind);
Json toJSON(const StyleEffect& effect);
Json toJSON(const StyleProperties& style);
Json toJSON(ImageContentMode mode);
Json toJSON(const ImageTransform& transform);

template <> GradientStop fromJSON<GradientStop>(const JsonReader& reader);
// A solid paint is read only from a plain string; a paint object of kind "solid" is a type mismatch.
template <> Paint fromJSON<Paint>(const JsonReader& reader);
template <> StyleEffect::Kind fromJSON<StyleEffect::Kind>(const JsonReader& reader);
template <> StyleEffect fromJSON<StyleEffect>(const JsonReader& reader);
template <> StyleProperties fromJSON<StyleProperties>(const JsonReader& reader);
template <> ImageContentMode fromJSON<ImageContentMode>(const JsonReader& reader);
template <> ImageTransform fromJSON<ImageTransform>(const JsonReader& reader);

} // namespace zentik
