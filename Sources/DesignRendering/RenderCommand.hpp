#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/ColorValue.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {

// The drawing vocabulary shared by the canvas, the players and the exporter. Frames are global canvas frames.
// Every record compares field by field; the editor compares whole command lists after each change.

// How a rectangle or ellipse is painted; copied from the node's style without its font fields.
struct RenderStyle {
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    double strokeWidth = 1;
    double opacity = 1;
    double cornerRadius = 0;
    std::vector<StyleEffect> effects;

    friend bool operator==(const RenderStyle&, const RenderStyle&) = default;
};

struct RenderRect {
    NodeID nodeId;
    Rect frame;
    RenderStyle style;

    friend bool operator==(const RenderRect&, const RenderRect&) = default;
};

// The ellipse inscribed in the frame.
struct RenderEllipse {
    NodeID nodeId;
    Rect frame;
    RenderStyle style;

    friend bool operator==(const RenderEllipse&, const RenderEllipse&) = default;
};

struct RenderText {
    NodeID nodeId;
    Rect frame;
    std::string text;
    ColorValue color; // a colour text, parsed only by whoever draws it
    double fontSize = 16;
    std::optional<std::int64_t> fontWeight; // none means the regular weight
    double opacity = 1;

    friend bool operator==(const RenderText&, const RenderText&) = default;
};

// The asset is looked up in the document's asset store by whoever draws it.
struct RenderImage {
    NodeID nodeId;
    AssetID assetId;
    Rect frame;
    ImageContentMode contentMode = ImageContentMode::fit;
    ImageTransform transform{};
    double opacity = 1;

    friend bool operator==(const RenderImage&, const RenderImage&) = default;
};

// One drawing command; the alternatives are drawRect, drawEllipse, drawText and drawImage in that order.
using RenderCommand = std::variant<RenderRect, RenderEllipse, RenderText, RenderImage>;

// The node that produced the command.
const NodeID& commandNodeId(const RenderCommand& command) noexcept;
const Rect& commandFrame(const RenderCommand& command) noexcept;

} // namespace zentik
