/*
 * Supplies ids for new nodes by trying numbered forms of a base text until the current document
 * has no node of that name.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

namespace zentik {

// The id is not reserved, so insert the node before asking for another with the same base.
NodeID EditorSession::uniqueNodeID(std::string_view base) const {
    return NodeID(firstFreeNumberedText(base, [this](const std::string& candidate) {
        return state_.view.document.contains(NodeID(candidate));
    }));
}

PositioningMode EditorSession::positioningMode(const NodeID& parentId) const {
    const DesignNode* parent = state_.view.document.find(parentId);
    if (parent == nullptr || parent->authored.layout.direction == LayoutDirection::freeform) {
        return PositioningMode::inFlow;
    }
    return PositioningMode::absolute;
}

} // namespace zentik
