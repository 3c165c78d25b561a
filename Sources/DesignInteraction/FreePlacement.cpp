/*
 * Answers from the node's positioning mode first, and looks up the parent's layout direction only
 * for an in-flow node.
 */
#include "DesignInteraction/FreePlacement.hpp"

namespace zentik {

bool takesOwnPosition(const DesignNode& node, const DesignDocument& document) {
    if (node.authored.layout.positioning != PositioningMode::inFlow) {
        return true;
    }
    const DesignNode* parent = node.parentId ? document.find(*node.parentId) : nullptr;
    return parent != nullptr && parent->authored.layout.direction == LayoutDirection::freeform;
}

} // namespace zentik
