#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Pieces of the documents the workspace service generates (the starter page, the brand documents).

// The schema of every generated document; fixed here rather than following the project file's version.
inline constexpr std::string_view generatedDocumentSchemaVersion = "0.1";

// A node with no parent and no children, no metadata and no image: addPage and addNode link it.
DesignNode generatedNode(NodeID id, NodeType type, std::string name, LayoutProperties layout,
                         StyleProperties style, std::optional<std::string> text = std::nullopt);

// Placed at the frame's origin in its parent with the frame's fixed size; every other layout value is the
// default (freeform, no padding, no gap, start alignment, no constraints).
LayoutProperties fixedLayout(const Rect& frame, PositioningMode positioning = PositioningMode::absolute);

// Generated brand nodes draw no stroke (width 0) unless they are bordered.
StyleProperties filledStyle(Paint fill, double cornerRadius = 0);
StyleProperties borderedStyle(Paint fill, Paint stroke, double strokeWidth, double cornerRadius);
StyleProperties textStyle(Paint fill, double fontSize, std::int64_t fontWeight);

} // namespace zentik
