#include "DuzaziDurOred/Session/Rules/DeletionEdits.hpp"

#include "DesignCommands/EditorCommand.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"

#include <algorithm>
#include <utility>

namespace zentik {

std::optional<EditorEdit> deleteNodesEdit(const DesignDocument& document,
                                          const std::vector<NodeID>& deletable) {
    // Only deleted nodes shelter their descendants: a locked or depended-on ancestor that stays does not.
    std::vector<NodeID> roots = outermostAmong(document, deletable);
    if (roots.empty()) {
        return std::nullopt;
    }
    // One removal for all of them, which writes each parent's list once and checks the tree once.
    DesignDocument remaining = document;
    remaining.removeNodes(std::move(roots));
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(ReplaceDocumentCommand("Delete selection", std::move(remaining)));
    return EditorEdit{Transaction("Delete selection", std::move(commands)), std::vector<NodeID>{},
                      std::nullopt};
}

EditorEdit deletePageEdit(const DesignDocument& document, const SelectionState& selection,
                          const NodeID& pageId) {
    const std::vector<NodeID> subtreeIds = subtreeNodeIds(pageId, document);
    const auto listed = std::find(document.pages.begin(), document.pages.end(), pageId);
    const std::size_t oldIndex =
        listed == document.pages.end() ? 0 : static_cast<std::size_t>(listed - document.pages.begin());
    // The page list the deletion leaves, whose entry at the old place moved into the deleted page's place.
    std::vector<NodeID> pagesLeft = document.pages;
    std::erase(pagesLeft, pageId);

    EditorEdit edit = singleCommandEdit(DeleteNodeCommand(pageId));
    if (!pagesLeft.empty()) {
        edit.activePageId = pagesLeft[std::min(oldIndex, pagesLeft.size() - 1)];
    }
    if (std::any_of(subtreeIds.begin(), subtreeIds.end(),
                    [&selection](const NodeID& id) { return selection.contains(id); })) {
        edit.selection = std::vector<NodeID>{};
    }
    return edit;
}

} // namespace zentik
