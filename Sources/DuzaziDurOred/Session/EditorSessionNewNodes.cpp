#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <string>

namespace zentik {

NodeID EditorSession::uniqueNodeID(std::string_view base) const {
    NodeID candidate{std::string(base)};
    for (std::int64_t suffix = 2; document_.contains(candidate); ++suffix) {
        candidate = NodeID(std::string(base) + "-" + std::to_string(suffix));
    }
    return candidate;
}

PositioningMode EditorSession::positioningMode(const NodeID& parentId) const {
    const DesignNode* parent = document_.find(parentId);
    if (parent == nullptr || parent->authored.layout.direction == LayoutDirection::freeform) {
        return PositioningMode::inFlow;
    }
    return PositioningMode::absolute;
}

} // namespace zentik
