/*
 * Answers whether layers can be edited, reordered or dropped, reading the editor state and
 * changing nothing. The two selection checks pass as soon as one selected node qualifies, so a
 * selection that also holds a page can still pass. The drop check builds the edit the drop would
 * make and reports only whether there is one.
 */
#include "DuzaziDurOred/Session/Rules/LayerEditPermissions.hpp"

#include "DuzaziDurOred/Session/Rules/LayerDropEdits.hpp"

#include <algorithm>
#include <exception>

namespace zentik {

bool canBatchEditSelection(const EditorState& state) {
    const std::vector<NodeID>& ids = state.focus.selection.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(), [&state](const NodeID& id) {
        const DesignNode* node = state.view.document.find(id);
        return node != nullptr && node->type != NodeType::page;
    });
}

bool canReorderNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           node->parentId.has_value();
}

bool canReorderSelection(const EditorState& state) {
    const std::vector<NodeID>& ids = state.focus.selection.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(),
                       [&state](const NodeID& id) { return canReorderNode(state, id); });
}

bool canDropLayer(const EditorState& state, const NodeID& draggedId, const NodeID& targetId,
                  LayerDropPlacement placement) {
    // A throw while the edit is built counts as a refusal, so the caller simply gets false.
    try {
        return layerDropEdit(state.view.document, *state.view.resolvedLayout, draggedId, targetId, placement)
            .has_value();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace zentik
