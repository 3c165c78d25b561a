/*
 * Takes one undo or redo step in a single store, either the document's command bus or a side
 * store, and keeps timeline_ in step. Side-store edits enter that timeline by comparing the state
 * with a copy taken before the edit.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

namespace zentik {

void EditorSession::stepHistory(HistoryDirection direction) {
    const HistoryStore chosen =
        chooseHistoryStep(direction, {currentProject(*state_), histories_.components, histories_.prototypes,
                                      histories_.animations, *commandBus_, timeline_.order(direction)});
    // The document's steps go through the command bus, so histories_ is asked for the other stores
    // alone.
    if (chosen != HistoryStore::document) {
        histories_.step(chosen, direction, state_);
    } else if (direction == HistoryDirection::undo) {
        commandBus_->undo();
    } else {
        commandBus_->redo();
    }
    timeline_.stepped(chosen, direction);
    if (chosen == HistoryStore::animations) {
        normalizeAnimationSelection(state_);
    }
    finishDocumentChange();
}

void EditorSession::recordSideStoreEdit(const EditorSideStores& before) {
    for (const HistoryStore store : histories_.record(before, state_)) {
        timeline_.recorded(store);
    }
    refreshHistoryFlags();
}

} // namespace zentik
