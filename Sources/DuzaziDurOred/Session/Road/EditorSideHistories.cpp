/*
 * Keeps undo and redo for the animation, prototype and component stores through shared templates,
 * so the stores differ only in their history, their member of EditorSideStores and the pair of
 * fields they report. Recording compares two values of a store and adds a step; stepping takes a
 * value out of the history and applies it to the observed state; clearing drops the steps. The
 * state is handed in on each call, and the list changes are reported through it.
 */
#include "DuzaziDurOred/Session/Road/EditorSideHistories.hpp"

#include <utility>

namespace zentik {

namespace {

template <class Store>
bool recordStep(SnapshotHistory<Store>& history, const Store& before, const Store& after,
                EditorSessionField undoField, EditorSessionField redoField, ObservedEditorState& state) {
    // Asked before record(), which empties the redo list; asked afterwards, the answer would be
    // false and the redo field would go unreported. An edit made after an undo thus reports both
    // fields, while one made with nothing to redo reports the undo field alone.
    const bool hadRedoSteps = history.canRedo();
    if (!history.record(before, after)) {
        return false;
    }
    state.report(undoField);
    if (hadRedoSteps) {
        state.report(redoField);
    }
    return true;
}

template <class Store>
void takeStep(SnapshotHistory<Store>& history, HistoryDirection direction, Store EditorSideStores::*store,
              EditorSessionField undoField, EditorSessionField redoField, ObservedEditorState& state) {
    const bool undoing = direction == HistoryDirection::undo;
    Store restored = undoing ? history.undo() : history.redo();
    // The list that gives up the step is reported first, then the store is applied, then the list
    // that receives the step. An undo therefore reports undoField, applies the store and reports
    // redoField; a redo swaps the two fields.
    state.report(undoing ? undoField : redoField);
    // The lambda replaces only the member `store` points to, so a step in one side store leaves
    // the others as they are. It moves out of `restored`, so it can deliver the value only once.
    state.applySideStores(edited(state->stores, [&restored, store](EditorSideStores& stores) {
        stores.*store = std::move(restored);
    }));
    state.report(undoing ? redoField : undoField);
}

template <class Store>
void clearLists(SnapshotHistory<Store>& history, EditorSessionField undoField, EditorSessionField redoField,
                ObservedEditorState& state) {
    history.clear();
    // Both fields are reported even when the lists were already empty, unlike in recordStep.
    state.report(undoField);
    state.report(redoField);
}

} // namespace

bool EditorSideHistories::recordAnimations(const std::vector<DesignAnimation>& before,
                                           const std::vector<DesignAnimation>& after,
                                           ObservedEditorState& state) {
    return recordStep(animations, before, after, EditorSessionField::animationUndoStack,
                      EditorSessionField::animationRedoStack, state);
}

bool EditorSideHistories::recordPrototypes(const PrototypeStore& before, const PrototypeStore& after,
                                           ObservedEditorState& state) {
    return recordStep(prototypes, before, after, EditorSessionField::prototypeUndoStack,
                      EditorSessionField::prototypeRedoStack, state);
}

bool EditorSideHistories::recordComponents(const ComponentStore& before, const ComponentStore& after,
                                           ObservedEditorState& state) {
    return recordStep(components, before, after, EditorSessionField::componentUndoStack,
                      EditorSessionField::componentRedoStack, state);
}

std::vector<HistoryStore> EditorSideHistories::record(const EditorSideStores& before,
                                                      ObservedEditorState& state) {
    std::vector<HistoryStore> recorded;
    // The checks are independent: an edit that changed animations and components records two steps
    // and returns those two stores, with prototypes left out.
    if (recordAnimations(before.animations, state->stores.animations, state)) {
        recorded.push_back(HistoryStore::animations);
    }
    if (recordPrototypes(before.prototypes, state->stores.prototypes, state)) {
        recorded.push_back(HistoryStore::prototypes);
    }
    if (recordComponents(before.components, state->stores.components, state)) {
        recorded.push_back(HistoryStore::components);
    }
    return recorded;
}

void EditorSideHistories::step(HistoryStore store, HistoryDirection direction, ObservedEditorState& state) {
    switch (store) {
    case HistoryStore::components:
        takeStep(components, direction, &EditorSideStores::components, EditorSessionField::componentUndoStack,
                 EditorSessionField::componentRedoStack, state);
        break;
    case HistoryStore::prototypes:
        takeStep(prototypes, direction, &EditorSideStores::prototypes, EditorSessionField::prototypeUndoStack,
                 EditorSessionField::prototypeRedoStack, state);
        break;
    case HistoryStore::animations:
        takeStep(animations, direction, &EditorSideStores::animations, EditorSessionField::animationUndoStack,
                 EditorSessionField::animationRedoStack, state);
        break;
    case HistoryStore::document:
        break;
    }
}

void EditorSideHistories::clear(ObservedEditorState& state) {
    clearLists(animations, EditorSessionField::animationUndoStack, EditorSessionField::animationRedoStack,
               state);
    clearLists(prototypes, EditorSessionField::prototypeUndoStack, EditorSessionField::prototypeRedoStack,
               state);
    clearLists(components, EditorSessionField::componentUndoStack, EditorSessionField::componentRedoStack,
               state);
}

} // namespace zentik
