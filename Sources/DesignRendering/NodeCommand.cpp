#include "DesignRendering/NodeCommand.hpp"

#include "DesignDocument/NodeTypeGroups.hpp"

#include <variant>

namespace zentik {

namespace {

// The payload `command` holds when it is of this kind, else a new one in its place; assigning fields over a
// kept payload reuses the memory of its texts.
template <class Payload> Payload& payloadOf(RenderCommand& command) {
    if (Payload* kept = std::get_if<Payload>(&command)) {
        return *kept;
    }
    return command.emplace<Payload>();
}

void writeStyle(const StyleProperties& style, RenderStyle& written) {
    written.fill = style.fill;
    written.stroke = style.stroke;
    written.strokeWidth = style.strokeWidth;
    written.opacity = style.opacity;
    written.cornerRadius = style.cornerRadius;
    written.effects = style.effects;
}

template <class Shape> void writeShape(const DesignNode& node, const Rect& frame, RenderCommand& command) {
    Shape& shape = payloadOf<Shape>(command);
    shape.nodeId = node.id;
    shape.frame = frame;
    writeStyle(node.authored.style, shape.style);
}

// A page always shows a background: white unless it has a fill of its own.
void writePage(const DesignNode& page, const Rect& frame, RenderCommand& command) {
    writeShape<RenderRect>(page, frame, command);
    RenderStyle& style = std::get<RenderRect>(command).style;
    if (!style.fill) {
        style.fill = Paint::solid(ColorValue::white);
    }
}

// Text colour comes from a solid fill only; gradients and no fill give black.
const ColorValue& textColor(const StyleProperties& style) {
    const Paint::Solid* solid = style.fill ? std::get_if<Paint::Solid>(&style.fill->value()) : nullptr;
    return solid ? solid->color : ColorValue::black;
}

void writeText(const DesignNode& node, const Rect& frame, RenderCommand& command) {
    const StyleProperties& style = node.authored.style;
    RenderText& text = payloadOf<RenderText>(command);
    text.nodeId = node.id;
    text.frame = frame;
    if (node.authored.text) {
        text.text = *node.authored.text;
    } else {
        text.text.clear();
    }
    text.color = textColor(style);
    text.fontSize = style.fontSize.value_or(16.0);
    text.fontWeight = style.fontWeight;
    text.opacity = style.opacity;
}

void writeImage(const DesignNode& node, const AssetID& assetId, const Rect& frame, RenderCommand& command) {
    RenderImage& image = payloadOf<RenderImage>(command);
    image.nodeId = node.id;
    image.assetId = assetId;
    image.frame = frame;
    image.contentMode = node.authored.imageContentMode.value_or(ImageContentMode::fit);
    image.transform = node.authored.imageTransform;
    image.opacity = node.authored.style.opacity;
}

} // namespace

std::optional<RenderCommand> nodeCommand(const DesignNode& node, const Rect& globalFrame) {
    RenderCommand command;
    if (!writeNodeCommand(node, globalFrame, command)) {
        return std::nullopt;
    }
    return command;
}

bool writeNodeCommand(const DesignNode& node, const Rect& globalFrame, RenderCommand& command) {
    const StyleProperties& style = node.authored.style;
    if (node.type == NodeType::page) {
        writePage(node, globalFrame, command);
        return true;
    }
    if (isContainerType(node.type)) {
        // Containers draw a box only when there is paint to show.
        if (!style.fill && !style.stroke) {
            return false;
        }
        writeShape<RenderRect>(node, globalFrame, command);
        return true;
    }
    switch (node.type) {
    case NodeType::rect:
        writeShape<RenderRect>(node, globalFrame, command);
        return true;
    case NodeType::ellipse:
        writeShape<RenderEllipse>(node, globalFrame, command);
        return true;
    case NodeType::text:
        writeText(node, globalFrame, command);
        return true;
    case NodeType::image:
        if (!node.authored.imageAssetId) {
            return false;
        }
        writeImage(node, *node.authored.imageAssetId, globalFrame, command);
        return true;
    default:
        // Paths, icons, SVG and animation nodes draw nothing of their own.
        return false;
    }
}

} // namespace zentik
