#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/DeletingEdits.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

std::vector<NodeID> EditorSession::ancestorIds(const NodeID& id, bool includingPage) const {
    const DesignNode* node = document_.find(id);
    if (node == nullptr) {
        return {};
    }
    std::unordered_set<NodeID> listedPages;
    if (!includingPage) {
        listedPages.insert(document_.pages.begin(), document_.pages.end());
    }
    std::vector<NodeID> ancestors = storedAncestorIds(document_, id);
    std::erase_if(ancestors,
                  [&listedPages](const NodeID& ancestor) { return listedPages.contains(ancestor); });
    return ancestors;
}

void EditorSession::deleteSelection() {
    const std::vector<NodeID>& selected = selection_.selectedNodeIds();
    if (selected.size() == 1) {
        const DesignNode* node = document_.find(selected.front());
        if (node != nullptr && node->type == NodeType::page) {
            // Copied: the selection changes while the page is deleted.
            deletePage(NodeID(selected.front()));
            return;
        }
    }
    std::vector<NodeID> deletable;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(deletable),
                 [this](const NodeID& id) { return canDeleteNode(id); });
    const std::optional<EditorEdit> edit = deleteNodesEdit(document_, deletable);
    if (!edit) {
        return;
    }
    dispatch(edit->change);
    editInPlace(selection_, EditorSessionField::selection,
                [](SelectionState& selection) { selection.clear(); });
}

void EditorSession::deletePage(const NodeID& pageId) {
    if (!canDeletePage(pageId)) {
        return;
    }
    // Built before the dispatch: its refresh already drops the page's nodes from beside a primary that stays.
    const EditorEdit edit = deletePageEdit(document_, selection_, pageId);
    dispatch(edit.change);
    assign(activePageId_, edit.activePageId, EditorSessionField::activePageId);
    copyActivePageIntoTimeline();
    if (edit.selection) {
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
    }
}

void EditorSession::deleteNode(const NodeID& id) {
    if (!canDeleteNode(id)) {
        return;
    }
    // Copied: `id` may refer into the selection, which the dispatch repairs.
    const NodeID deletedId = id;
    dispatch(DeleteNodeCommand(deletedId));
    assignEdited(selection_, EditorSessionField::selection,
                 [&deletedId](SelectionState& selection) { selection.remove(deletedId); });
}

} // namespace zentik
