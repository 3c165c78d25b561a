#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignInteraction/HitTestEngine.hpp"

#include <cstddef>
#include <exception>

namespace zentik {

std::optional<NodeID> EditorSession::editableTextNode(Point point) const {
    std::optional<HitTestResult> hit;
    try {
        hit =
            HitTestEngine().hitTest(point, document_, resolvedLayout_,
                                    HitTestOptions(/*canSelectLockedNodes=*/false, /*canSelectPages=*/false));
    } catch (const std::exception&) {
        // A tree that fails its check offers nothing to edit.
        return std::nullopt;
    }
    if (!hit) {
        return std::nullopt;
    }
    // A passing check rules out parent cycles; the bound keeps the walk finite all the same.
    std::size_t stepsLeft = document_.nodesById.size();
    for (const DesignNode* node = document_.find(hit->nodeId); node != nullptr && stepsLeft > 0;
         --stepsLeft) {
        if (node->type == NodeType::text && !node->authored.isLocked) {
            return node->id;
        }
        node = node->parentId ? document_.find(*node->parentId) : nullptr;
    }
    return std::nullopt;
}

} // namespace zentik
