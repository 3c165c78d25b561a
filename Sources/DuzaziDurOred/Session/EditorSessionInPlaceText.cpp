/*
 * Finds the text node that an in-place edit would open at a point: it hit-tests the shown document
 * and layout, climbs from the hit node, and gives nothing when either step finds nothing.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignDocument/AncestorWalk.hpp"
#include "DesignInteraction/HitTestEngine.hpp"

#include <cstddef>
#include <exception>

namespace zentik {

std::optional<NodeID> EditorSession::editableTextNode(Point point) const {
    std::optional<HitTestResult> hit;
    try {
        hit =
            HitTestEngine().hitTest(point, state_->view.document, *state_->view.resolvedLayout,
                                    HitTestOptions(/*canSelectLockedNodes=*/false, /*canSelectPages=*/false));
    } catch (const std::exception&) {
        // A tree that fails its check offers nothing to edit.
        return std::nullopt;
    }
    if (!hit) {
        return std::nullopt;
    }
    // The climb starts at the hit node itself. A locked text node does not match, so the search
    // goes on above it.
    const DesignNode* text =
        nearestSelfOrAncestor(state_->view.document, hit->nodeId, [](const DesignNode& node) {
            return node.type == NodeType::text && !node.authored.isLocked;
        });
    if (text != nullptr) {
        return text->id;
    }
    return std::nullopt;
}

} // namespace zentik
