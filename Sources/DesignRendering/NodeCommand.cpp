#include "DesignRendering/NodeCommand.hpp"

#include "DesignDocument/NodeTypeGroups.hpp"

namespace zentik {

namespace {

RenderStyle renderStyle(const StyleProperties& style) {
    return RenderStyle{style.fill,    style.stroke,       style.strokeWidth,
                       style.opacity, style.cornerRadius, style.effects};
}

// A page always shows a background: white unless it has a fill of its own.
RenderRect pageRect(const DesignNode& page, const Rect& frame) {
    RenderStyle style = renderStyle(page.authored.style);
    if (!style.fill) {
        style.fill = Paint::solid(ColorValue::white);
    }
    return RenderRect{page.id, frame, std::move(style)};
}

RenderText renderText(const DesignNode& node, const Rect& frame) {
    const StyleProperties& style = node.authored.style;
    // Text colour comes from a solid fill only; gradients and no fill give black.
    std::optional<ColorValue> color = style.fill ? style.fill->solidColor() : std::nullopt;
    return RenderText{node.id,
                      frame,
                      node.authored.text.value_or(std::string()),
                      color ? std::move(*color) : ColorValue::black,
                      style.fontSize.value_or(16.0),
                      style.fontWeight,
                      style.opacity};
}

RenderImage renderImage(const DesignNode& node, const AssetID& assetId, const Rect& frame) {
    return RenderImage{node.id,
                       assetId,
                       frame,
                       node.authored.imageContentMode.value_or(ImageContentMode::fit),
                       node.authored.imageTransform,
                       node.authored.style.opacity};
}

} // namespace

std::optional<RenderCommand> nodeCommand(const DesignNode& node, const Rect& globalFrame) {
    const StyleProperties& style = node.authored.style;
    if (node.type == NodeType::page) {
        return pageRect(node, globalFrame);
    }
    if (isContainerType(node.type)) {
        // Containers draw a box only when there is paint to show.
        if (!style.fill && !style.stroke) {
            return std::nullopt;
        }
        return RenderRect{node.id, globalFrame, renderStyle(style)};
    }
    switch (node.type) {
    case NodeType::rect:
        return RenderRect{node.id, globalFrame, renderStyle(style)};
    case NodeType::ellipse:
        return RenderEllipse{node.id, globalFrame, renderStyle(style)};
    case NodeType::text:
        return renderText(node, globalFrame);
    case NodeType::image:
        if (!node.authored.imageAssetId) {
            return std::nullopt;
        }
        return renderImage(node, *node.authored.imageAssetId, globalFrame);
    default:
        // Paths, icons, SVG and animation nodes draw nothing of their own.
        return std::nullopt;
    }
}

} // namespace zentik
