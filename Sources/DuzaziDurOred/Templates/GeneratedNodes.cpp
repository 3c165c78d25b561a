/*
 * Small builders from which the generated documents put their nodes together. generatedNode joins
 * an identity with a layout and a style, and the bordered and text styles both start from
 * filledStyle and then set their own values. What is not set here keeps the default of its type.
 */
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

#include <utility>

namespace zentik {

// Arguments come by value and are moved into the node, so callers can hand over temporaries
// without a copy.
DesignNode generatedNode(NodeID id, NodeType type, std::string name, LayoutProperties layout,
                         StyleProperties style, std::optional<std::string> text) {
    DesignNode node;
    node.id = std::move(id);
    node.type = type;
    node.name = std::move(name);
    node.authored = AuthoredProperties(std::move(layout), std::move(style), std::move(text));
    return node;
}

LayoutProperties fixedLayout(const Rect& frame, PositioningMode positioning) {
    LayoutProperties layout;
    layout.x = frame.x;
    layout.y = frame.y;
    layout.width = Dimension::fixed(frame.width);
    layout.height = Dimension::fixed(frame.height);
    layout.positioning = positioning;
    return layout;
}

StyleProperties filledStyle(Paint fill, double cornerRadius) {
    StyleProperties style;
    style.fill = std::move(fill);
    // Set outright, not left to the default; borderedStyle overwrites it afterwards.
    style.strokeWidth = 0;
    style.cornerRadius = cornerRadius;
    return style;
}

StyleProperties borderedStyle(Paint fill, Paint stroke, double strokeWidth, double cornerRadius) {
    StyleProperties style = filledStyle(std::move(fill), cornerRadius);
    style.stroke = std::move(stroke);
    style.strokeWidth = strokeWidth;
    return style;
}

// For text the fill is the colour of the letters.
StyleProperties textStyle(Paint fill, double fontSize, std::int64_t fontWeight) {
    StyleProperties style = filledStyle(std::move(fill));
    style.fontSize = fontSize;
    style.fontWeight = fontWeight;
    return style;
}

} // namespace zentik
