/*
 * Supplies the words and small decisions of a layer row, without drawing or changing anything. Two
 * functions map a node's type and positioning to a symbol name and a badge word, one joins the
 * node's facts into a help text, and two turn input, a drop height or a typed name, into what
 * should be sent on.
 */
#include "DesignUI/Panels/LayerRowText.hpp"

#include "Platform/EnumText.hpp"
#include "Platform/Text.hpp"

namespace zentik {

std::string_view layerIconName(NodeType type) noexcept {
    switch (type) {
    case NodeType::page:
        return "doc";
    case NodeType::frame:
        return "square.dashed";
    case NodeType::row:
        return "rectangle.split.3x1.fill";
    case NodeType::column:
        return "rectangle.split.1x2.fill";
    case NodeType::group:
        return "square.stack";
    case NodeType::text:
        return "text.cursor";
    case NodeType::rect:
        return "square";
    case NodeType::ellipse:
        return "circle";
    case NodeType::path:
    case NodeType::icon:
    case NodeType::svg:
        return "scribble.variable";
    case NodeType::image:
        return "photo";
    case NodeType::button:
        return "capsule";
    case NodeType::card:
        return "rectangle.on.rectangle";
    case NodeType::animate:
    case NodeType::keyframe:
        return "diamond";
    }
    return "square";
}

std::string_view positioningBadgeText(PositioningMode positioning) noexcept {
    switch (positioning) {
    case PositioningMode::inFlow:
        return "flow";
    case PositioningMode::absolute:
        return "abs";
    case PositioningMode::overlay:
        return "over";
    }
    return "flow";
}

std::string layerHelpText(const LayerTreeItem& item) {
    std::string text = "id: " + item.id.rawValue();
    text += " | type: ";
    text += toText(item.type);
    text += " | parent: " + (item.parentId ? item.parentId->rawValue() : std::string("none"));
    text += " | positioning: ";
    text += toText(item.positioning);
    text += " | layout: ";
    text += toText(item.layoutDirection);
    return text;
}

// 14 is half of LayerRowMetrics::rowHeight and has to follow it. Exactly 14 still counts as
// before; 14.5 is inside.
LayerDropPlacement dropPlacement(double localY) noexcept {
    return localY <= 14 ? LayerDropPlacement::before : LayerDropPlacement::inside;
}

// The trimmed draft is what gets compared, so " Hero " typed over "Hero" sends nothing, while
// "hero" is sent.
std::optional<std::string> renameToSend(std::string_view draft, std::string_view currentName) {
    std::string name = trimmed(draft);
    if (name.empty() || name == currentName) {
        return std::nullopt;
    }
    return name;
}

} // namespace zentik
