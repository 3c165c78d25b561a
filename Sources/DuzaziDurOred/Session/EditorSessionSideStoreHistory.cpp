#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

template <class Store>
void EditorSession::recordSideStoreEdit(SnapshotHistory<Store>& history, EditorSessionField undoField,
                                        EditorSessionField redoField, const Store& before,
                                        const Store& after) {
    const bool hadRedoSteps = history.canRedo();
    if (!history.record(before, after)) {
        return;
    }
    state_.report(undoField);
    if (hadRedoSteps) {
        state_.report(redoField);
    }
    refreshHistoryFlags();
}

template <class Store>
void EditorSession::stepSideStore(SnapshotHistory<Store>& history, HistoryDirection direction,
                                  Store EditorSideStores::*store, EditorSessionField undoField,
                                  EditorSessionField redoField) {
    const bool undoing = direction == HistoryDirection::undo;
    Store restored = undoing ? history.undo() : history.redo();
    state_.report(undoing ? undoField : redoField);
    editSideStore(store, [&restored](Store& stored) { stored = std::move(restored); });
    state_.report(undoing ? redoField : undoField);
}

template <class Store>
void EditorSession::clearSideHistory(SnapshotHistory<Store>& history, EditorSessionField undoField,
                                     EditorSessionField redoField) {
    history.clear();
    state_.report(undoField);
    state_.report(redoField);
}

void EditorSession::clearSideHistories() {
    clearSideHistory(animationHistory_, EditorSessionField::animationUndoStack,
                     EditorSessionField::animationRedoStack);
    clearSideHistory(prototypeHistory_, EditorSessionField::prototypeUndoStack,
                     EditorSessionField::prototypeRedoStack);
    clearSideHistory(componentHistory_, EditorSessionField::componentUndoStack,
                     EditorSessionField::componentRedoStack);
}

void EditorSession::stepHistory(HistoryDirection direction) {
    const HistoryStore chosen = chooseHistoryStep(
        direction, {currentProject(), componentHistory_, prototypeHistory_, animationHistory_, *commandBus_});
    switch (chosen) {
    case HistoryStore::components:
        stepSideStore(componentHistory_, direction, &EditorSideStores::components,
                      EditorSessionField::componentUndoStack, EditorSessionField::componentRedoStack);
        break;
    case HistoryStore::prototypes:
        stepSideStore(prototypeHistory_, direction, &EditorSideStores::prototypes,
                      EditorSessionField::prototypeUndoStack, EditorSessionField::prototypeRedoStack);
        break;
    case HistoryStore::animations:
        stepSideStore(animationHistory_, direction, &EditorSideStores::animations,
                      EditorSessionField::animationUndoStack, EditorSessionField::animationRedoStack);
        normalizeAnimationSelection();
        break;
    case HistoryStore::document:
        if (direction == HistoryDirection::undo) {
            commandBus_->undo();
        } else {
            commandBus_->redo();
        }
        break;
    }
    finishDocumentChange();
}

void EditorSession::recordComponentEdit(const ComponentStore& before, const ComponentStore& after) {
    recordSideStoreEdit(componentHistory_, EditorSessionField::componentUndoStack,
                        EditorSessionField::componentRedoStack, before, after);
}

void EditorSession::recordPrototypeEdit(const PrototypeStore& before, const PrototypeStore& after) {
    recordSideStoreEdit(prototypeHistory_, EditorSessionField::prototypeUndoStack,
                        EditorSessionField::prototypeRedoStack, before, after);
}

void EditorSession::recordAnimationEdit(const std::vector<DesignAnimation>& before,
                                        const std::vector<DesignAnimation>& after) {
    recordSideStoreEdit(animationHistory_, EditorSessionField::animationUndoStack,
                        EditorSessionField::animationRedoStack, before, after);
}

} // namespace zentik
