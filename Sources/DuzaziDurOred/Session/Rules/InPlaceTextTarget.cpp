/*
 * Finds the text node that an edit started at a point should open. The hit test skips locked nodes
 * and pages, then the search climbs from the node hit to the nearest unlocked text node.
 */
#include "DuzaziDurOred/Session/Rules/InPlaceTextTarget.hpp"

#include "DesignDocument/AncestorWalk.hpp"
#include "DesignInteraction/HitTestEngine.hpp"

#include <exception>

namespace zentik {

// The state must already hold a resolved layout, since it is dereferenced without a check.
std::optional<NodeID> editableTextNode(const EditorState& state, Point point) {
    std::optional<HitTestResult> hit;
    try {
        hit =
            HitTestEngine().hitTest(point, state.view.document, *state.view.resolvedLayout,
                                    HitTestOptions(/*canSelectLockedNodes=*/false, /*canSelectPages=*/false));
    } catch (const std::exception&) {
        // A tree that fails its check offers nothing to edit.
        return std::nullopt;
    }
    if (!hit) {
        return std::nullopt;
    }
    // The hit node itself is tried first.
    const DesignNode* text =
        nearestSelfOrAncestor(state.view.document, hit->nodeId, [](const DesignNode& node) {
            return node.type == NodeType::text && !node.authored.isLocked;
        });
    if (text != nullptr) {
        return text->id;
    }
    return std::nullopt;
}

} // namespace zentik
