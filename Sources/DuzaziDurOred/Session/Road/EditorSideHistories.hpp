#pragma once

#include "DuzaziDurOred/Session/Road/EditorEditSnapshots.hpp"
#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

#include <vector>

namespace zentik {

// The undo and redo lists of the three side stores, which change without the command bus. Every change of a
// list is reported through the state the stores live in.
struct EditorSideHistories {
    AnimationHistory animations;
    PrototypeHistory prototypes;
    ComponentHistory components;

    // One undo step of a store, made by the editing operations that change it: nothing for equal values;
    // otherwise the snapshot goes on the store's undo list and its redo list empties, each reported. True
    // when a step was recorded.
    bool recordAnimations(const std::vector<DesignAnimation>& before,
                          const std::vector<DesignAnimation>& after, ObservedEditorState& state);
    bool recordPrototypes(const PrototypeStore& before, const PrototypeStore& after,
                          ObservedEditorState& state);
    bool recordComponents(const ComponentStore& before, const ComponentStore& after,
                          ObservedEditorState& state);
    // Each store's step from `before` to the state's stores, in the order animations, prototypes, components;
    // returns the stores that recorded one, in that order.
    std::vector<HistoryStore> record(const EditorSideStores& before, ObservedEditorState& state);
    // Moves the side store's step and restores the store into the state; each of the two lists is reported,
    // even when the restored store equals the current one. The document is the bus's, not a side store's.
    void step(HistoryStore store, HistoryDirection direction, ObservedEditorState& state);
    // Every list emptied and reported, as a loaded project starts them.
    void clear(ObservedEditorState& state);

    bool canUndo() const noexcept {
        return animations.canUndo() || prototypes.canUndo() || components.canUndo();
    }
    bool canRedo() const noexcept {
        return animations.canRedo() || prototypes.canRedo() || components.canRedo();
    }

    friend bool operator==(const EditorSideHistories&, const EditorSideHistories&) = default;
};

} // namespace zentik
