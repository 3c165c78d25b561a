#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <string>

namespace zentik::test_support {

// A node of a fixed size at x, y of its parent.
inline DesignNode placedNode(const std::string& id, NodeType type, Rect frame,
                             PositioningMode positioning = PositioningMode::inFlow) {
    DesignNode node = test_support::makeNode(id, type);
    node.authored.layout.x = frame.x;
    node.authored.layout.y = frame.y;
    node.authored.layout.width = Dimension::fixed(frame.width);
    node.authored.layout.height = Dimension::fixed(frame.height);
    node.authored.layout.positioning = positioning;
    return node;
}

// A container of a fixed size at x, y of its parent that lays its in-flow children out in `direction`.
inline DesignNode placedContainer(const std::string& id, NodeType type, LayoutDirection direction,
                                  Rect frame) {
    DesignNode node = placedNode(id, type, frame);
    node.authored.layout.direction = direction;
    return node;
}

} // namespace zentik::test_support
