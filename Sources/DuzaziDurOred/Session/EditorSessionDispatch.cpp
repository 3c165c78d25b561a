/*
 * Runs document commands and keeps history, derived state and the saved file in step with them.
 * Both dispatch forms apply the change on the command bus, note in the timeline that the newest
 * step belongs to the document store, and then share finishDocumentChange.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/NodePropertyCommands.hpp"

namespace zentik {

// If the bus throws, nothing is recorded, refreshed or saved.
void EditorSession::dispatch(const EditorCommand& command) {
    commandBus_->dispatch(command);
    timeline_.recorded(HistoryStore::document);
    finishDocumentChange();
}

void EditorSession::dispatch(const Transaction& transaction) {
    commandBus_->dispatch(transaction);
    timeline_.recorded(HistoryStore::document);
    finishDocumentChange();
}

// The unsaved flag goes up before the save is attempted, so it still stands when there is no file
// to save to.
void EditorSession::finishDocumentChange() {
    refreshDerivedState();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = true;
    }));
    persistActiveDocumentIfAvailable();
}

void EditorSession::undo() {
    stepHistory(HistoryDirection::undo);
}

void EditorSession::redo() {
    stepHistory(HistoryDirection::redo);
}

void EditorSession::renameSelectedNode(std::string_view name) {
    if (const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId()) {
        renameNode(*primary, name);
    }
}

void EditorSession::renameNode(const NodeID& id, std::string_view name) {
    dispatch(RenameNodeCommand(id, std::string(name)));
}

} // namespace zentik
