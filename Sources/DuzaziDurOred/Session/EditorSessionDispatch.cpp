#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/NodePropertyCommands.hpp"

namespace zentik {

void EditorSession::dispatch(const EditorCommand& command) {
    commandBus_->dispatch(command);
    finishDocumentChange();
}

void EditorSession::dispatch(const Transaction& transaction) {
    commandBus_->dispatch(transaction);
    finishDocumentChange();
}

void EditorSession::finishDocumentChange() {
    refreshDerivedState();
    assign(hasUnpersistedDocumentChanges_, true, EditorSessionField::hasUnpersistedDocumentChanges);
    persistActiveDocumentIfAvailable();
}

// One step of the history: the first side store with a step in that direction, else the document's bus.
// Side stores go first by store, not by age, as their stacks hold no time.
void EditorSession::stepHistory(bool undoing) {
    // Moves the top snapshot to the other stack and restores its before (undo) or after (redo); every push
    // and pop is reported, even when the restored store equals the current one.
    const auto stepSideStore = [this, undoing](auto& undoStack, EditorSessionField undoField, auto& redoStack,
                                               EditorSessionField redoField, auto& store,
                                               EditorSessionField storeField) {
        auto& from = undoing ? undoStack : redoStack;
        auto& to = undoing ? redoStack : undoStack;
        if (from.empty()) {
            return false;
        }
        auto snapshot = from.back();
        editInPlace(from, undoing ? undoField : redoField, [](auto& stack) { stack.pop_back(); });
        assign(store, undoing ? snapshot.before : snapshot.after, storeField);
        editInPlace(to, undoing ? redoField : undoField,
                    [&snapshot](auto& stack) { stack.push_back(std::move(snapshot)); });
        return true;
    };

    if (stepSideStore(componentUndoStack_, EditorSessionField::componentUndoStack, componentRedoStack_,
                      EditorSessionField::componentRedoStack, components_, EditorSessionField::components)) {
    } else if (stepSideStore(prototypeUndoStack_, EditorSessionField::prototypeUndoStack, prototypeRedoStack_,
                             EditorSessionField::prototypeRedoStack, prototypes_,
                             EditorSessionField::prototypes)) {
    } else if (stepSideStore(animationUndoStack_, EditorSessionField::animationUndoStack, animationRedoStack_,
                             EditorSessionField::animationRedoStack, animations_,
                             EditorSessionField::animations)) {
        normalizeAnimationSelection();
    } else if (undoing) {
        commandBus_->undo();
    } else {
        commandBus_->redo();
    }
    finishDocumentChange();
}

void EditorSession::undo() {
    stepHistory(true);
}

void EditorSession::redo() {
    stepHistory(false);
}

void EditorSession::renameSelectedNode(std::string_view name) {
    if (const std::optional<NodeID> primary = selection_.primaryNodeId()) {
        renameNode(*primary, name);
    }
}

void EditorSession::renameNode(const NodeID& id, std::string_view name) {
    dispatch(RenameNodeCommand(id, std::string(name)));
}

} // namespace zentik
