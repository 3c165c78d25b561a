#include "DesignUI/Canvas/ContainingPage.hpp"

namespace zentik {

std::optional<NodeID> containingPageId(const DesignDocument& document, const NodeID& containing) {
    // Each step goes one level up; a parent cycle cannot hold more steps than there are nodes.
    std::optional<NodeID> current = containing;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        if (node == nullptr) {
            break;
        }
        if (node->type == NodeType::page) {
            return node->id;
        }
        current = node->parentId;
    }
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

} // namespace zentik
