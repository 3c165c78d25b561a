#pragma once

#include "DesignDocument/NodeType.hpp"

namespace zentik {

// Pages and the boxes that hold and arrange other nodes.
constexpr bool isContainerType(NodeType type) noexcept {
    switch (type) {
    case NodeType::page:
    case NodeType::frame:
    case NodeType::row:
    case NodeType::column:
    case NodeType::group:
    case NodeType::button:
    case NodeType::card:
        return true;
    default:
        return false;
    }
}

// The drawn shapes, text and images: nothing is created or dropped inside them.
constexpr bool isLeafType(NodeType type) noexcept {
    return type == NodeType::text || type == NodeType::rect || type == NodeType::ellipse ||
           type == NodeType::image;
}

} // namespace zentik
