#pragma once

#include "DesignDocument/NodeType.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <optional>
#include <variant>

namespace zentik {

// Pins a node inside its container. The default (left, top, no reference size) means "no constraints";
// left/top with a reference size is a constrained value.
struct LayoutConstraints {
    HorizontalConstraint horizontal = HorizontalConstraint::left;
    VerticalConstraint vertical = VerticalConstraint::top;
    // The container size the node's position and size were set against.
    std::optional<Size> referenceSize;

    friend bool operator==(const LayoutConstraints&, const LayoutConstraints&) = default;
};

// The size rule of one axis: a fixed length, the space the parent offers (fill) or the content's size (hug).
struct Dimension {
    struct Fixed {
        double value = 0;
        friend bool operator==(const Fixed&, const Fixed&) = default;
    };
    struct Fill {
        friend bool operator==(const Fill&, const Fill&) = default;
    };
    struct Hug {
        friend bool operator==(const Hug&, const Hug&) = default;
    };

    std::variant<Fixed, Fill, Hug> value = Hug{};

    static Dimension fixed(double length) { return {Fixed{length}}; }
    static Dimension fill() { return {Fill{}}; }
    static Dimension hug() { return {Hug{}}; }

    bool isFixed() const noexcept { return std::holds_alternative<Fixed>(value); }
    bool isFill() const noexcept { return std::holds_alternative<Fill>(value); }
    bool isHug() const noexcept { return std::holds_alternative<Hug>(value); }
    // The length of a fixed dimension; none for fill and hug.
    std::optional<double> fixedValue() const noexcept {
        if (const Fixed* fixedCase = std::get_if<Fixed>(&value)) {
            return fixedCase->value;
        }
        return std::nullopt;
    }

    friend bool operator==(const Dimension&, const Dimension&) = default;
};

// How a node is sized and placed, and how it arranges its children. The defaults below are also what a
// missing JSON key reads as. Nothing is validated or clamped here.
struct LayoutProperties {
    // Position relative to the parent's frame (for a page: on the canvas), when set.
    std::optional<double> x;
    std::optional<double> y;
    Dimension width = Dimension::hug();
    Dimension height = Dimension::hug();
    PositioningMode positioning = PositioningMode::inFlow;
    LayoutDirection direction = LayoutDirection::freeform;
    Insets padding;
    double gap = 0;
    LayoutAlignment alignItems = LayoutAlignment::start;
    LayoutDistribution justifyContent = LayoutDistribution::start;
    LayoutConstraints constraints;

    std::optional<double> fixedWidth() const noexcept { return width.fixedValue(); }
    std::optional<double> fixedHeight() const noexcept { return height.fixedValue(); }
    // Every number set is neither infinite nor NaN, so a project file can hold it.
    bool isFinite() const noexcept;

    friend bool operator==(const LayoutProperties&, const LayoutProperties&) = default;
};

void toJSON(JsonEncoder& json, const LayoutConstraints& constraints);
void toJSON(JsonEncoder& json, const Dimension& dimension);
void toJSON(JsonEncoder& json, const LayoutProperties& layout);
Json toJSON(const LayoutConstraints& constraints);
Json toJSON(const Dimension& dimension);
Json toJSON(const LayoutProperties& layout);

template <> LayoutConstraints fromJSON<LayoutConstraints>(const JsonReader& reader);
template <> Dimension fromJSON<Dimension>(const JsonReader& reader);
template <> LayoutProperties fromJSON<LayoutProperties>(const JsonReader& reader);

} // namespace zentik
