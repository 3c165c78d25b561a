#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zentik {

// The kind of a node. Container, text and page rules live with the validation and layout code.
enum class NodeType {
    page,
    frame,
    row,
    column,
    group,
    text,
    rect,
    ellipse,
    path,
    image,
    button,
    card,
    icon,
    svg,
    animate,
    keyframe,
};

// How a node is placed in its parent: in-flow nodes follow the parent's direction, the others float.
enum class PositioningMode { inFlow, absolute, overlay };

// How a node arranges its own in-flow children.
enum class LayoutDirection { freeform, row, column };

// Cross-axis alignment of in-flow children (alignItems).
enum class LayoutAlignment { start, center, end };

// Main-axis distribution of in-flow children (justifyContent).
enum class LayoutDistribution { start, center, end, spaceBetween };

enum class HorizontalConstraint { left, right, center, scale };

enum class VerticalConstraint { top, bottom, center, scale };

template <> struct EnumTexts<NodeType> {
    static constexpr std::array<std::string_view, 16> texts{
        "page", "frame", "row",    "column", "group", "text", "rect",    "ellipse",
        "path", "image", "button", "card",   "icon",  "svg",  "animate", "keyframe",
    };
};

template <> struct EnumTexts<PositioningMode> {
    static constexpr std::array<std::string_view, 3> texts{"inFlow", "absolute", "overlay"};
};

template <> struct EnumTexts<LayoutDirection> {
    static constexpr std::array<std::string_view, 3> texts{"freeform", "row", "column"};
};

template <> struct EnumTexts<LayoutAlignment> {
    static constexpr std::array<std::string_view, 3> texts{"start", "center", "end"};
};

template <> struct EnumTexts<LayoutDistribution> {
    static constexpr std::array<std::string_view, 4> texts{"start", "center", "end", "spaceBetween"};
};

template <> struct EnumTexts<HorizontalConstraint> {
    static constexpr std::array<std::string_view, 4> texts{"left", "right", "center", "scale"};
};

template <> struct EnumTexts<VerticalConstraint> {
    static constexpr std::array<std::string_view, 4> texts{"top", "bottom", "center", "scale"};
};

// Each enumeration is written as its text and read by exact match (dataCorrupted for any other text).
inline Json toJSON(NodeType value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(PositioningMode value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(LayoutDirection value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(LayoutAlignment value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(LayoutDistribution value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(HorizontalConstraint value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(VerticalConstraint value) {
    return Json(std::string(toText(value)));
}

template <> inline NodeType fromJSON<NodeType>(const JsonReader& reader) {
    return reader.enumeration<NodeType>();
}
template <> inline PositioningMode fromJSON<PositioningMode>(const JsonReader& reader) {
    return reader.enumeration<PositioningMode>();
}
template <> inline LayoutDirection fromJSON<LayoutDirection>(const JsonReader& reader) {
    return reader.enumeration<LayoutDirection>();
}
template <> inline LayoutAlignment fromJSON<LayoutAlignment>(const JsonReader& reader) {
    return reader.enumeration<LayoutAlignment>();
}
template <> inline LayoutDistribution fromJSON<LayoutDistribution>(const JsonReader& reader) {
    return reader.enumeration<LayoutDistribution>();
}
template <> inline HorizontalConstraint fromJSON<HorizontalConstraint>(const JsonReader& reader) {
    return reader.enumeration<HorizontalConstraint>();
}
template <> inline VerticalConstraint fromJSON<VerticalConstraint>(const JsonReader& reader) {
    return reader.enumeration<VerticalConstraint>();
}

} // namespace zentik
