#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignInteraction/HitTestEngine.hpp"

#include <cstddef>
#include <exception>

namespace zentik {

std::optional<NodeID> EditorSession::editableTextNode(Point point) const {
    std::optional<HitTestResult> hit;
    try {
        hit =
            HitTestEngine().hitTest(point, state_.view.document, state_.view.resolvedLayout,
                                    HitTestOptions(/*canSelectLockedNodes=*/false, /*canSelectPages=*/false));
    } catch (const std::exception&) {
        // A tree that fails its check offers nothing to edit.
        return std::nullopt;
    }
    if (!hit) {
        return std::nullopt;
    }
    // A passing check rules out parent cycles; the bound keeps the walk finite all the same.
    std::size_t stepsLeft = state_.view.document.nodesById.size();
    for (const DesignNode* node = state_.view.document.find(hit->nodeId); node != nullptr && stepsLeft > 0;
         --stepsLeft) {
        if (node->type == NodeType::text && !node->authored.isLocked) {
            return node->id;
        }
        node = node->parentId ? state_.view.document.find(*node->parentId) : nullptr;
    }
    return std::nullopt;
}

} // namespace zentik
