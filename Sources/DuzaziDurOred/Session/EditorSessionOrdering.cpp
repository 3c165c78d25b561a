#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DuzaziDurOred/Session/OrderingEdits.hpp"

#include <algorithm>

namespace zentik {

void EditorSession::reorderSelection(LayerOrderAction action) {
    const std::vector<NodeID>& selected = selection_.selectedNodeIds();
    std::vector<NodeID> reorderable;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(reorderable),
                 [this](const NodeID& id) { return canReorderNode(id); });
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(document_, reorderable, action)) {
        dispatch(edit->change);
    }
}

void EditorSession::reorderNode(const NodeID& id, LayerOrderAction action) {
    if (!canReorderNode(id)) {
        return;
    }
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(document_, {id}, action)) {
        dispatch(edit->change);
    }
}

void EditorSession::moveLayer(const NodeID& id, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = moveLayerEdit(document_, id, steps)) {
        dispatch(edit->change);
    }
}

void EditorSession::movePage(const NodeID& pageId, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = movePageEdit(document_, pageId, steps)) {
        dispatch(edit->change);
        assign(activePageId_, edit->activePageId, EditorSessionField::activePageId);
    }
}

void EditorSession::movePageToIndex(const NodeID& pageId, std::int64_t index) {
    if (const std::optional<EditorEdit> edit = movePageToIndexEdit(document_, pageId, index)) {
        dispatch(edit->change);
        assign(activePageId_, edit->activePageId, EditorSessionField::activePageId);
    }
}

} // namespace zentik
