/*
 * Checks that the undo and redo lists of the side stores record, step and clear, and that the
 * changes are reported in a fixed order. A helper edits the prototype store through an observed
 * state, then hands the stores as they were before to the histories; the fields reported on the
 * way are collected for the tests.
 */
#include "DuzaziDurOred/Session/Road/EditorSideHistories.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using Field = EditorSessionField;

// A flow store that differs from the empty one.
PrototypeStore storeWithActiveFlow(const char* id) {
    PrototypeStore store;
    store.activeFlowId = PrototypeFlowID(id);
    return store;
}

// The observation comes last because its initializer uses state and its callback writes to fields.
// The callback keeps the address of this object, so an instance must stay where it was built.
struct ObservedHistories {
    ObservedEditorState state{EditorState{}};
    EditorSideHistories histories;
    std::vector<Field> fields;
    EditorSessionObservation observation = state.observe([this](Field field) { fields.push_back(field); });

    // The store as an editing operation changes it, then its step recorded.
    void edit(PrototypeStore next) {
        // Has to be a copy: a reference would show the new store, and record would find no
        // difference.
        const EditorSideStores before = state->stores;
        state.editSideStore(&EditorSideStores::prototypes,
                            [&next](PrototypeStore& stored) { stored = next; });
        histories.record(before, state);
    }
};

TEST(EditorSideHistoriesTest, RecordingReportsTheListsOfTheStoreThatChangedOnly) {
    ObservedHistories observed;
    observed.edit(storeWithActiveFlow("a"));
    EXPECT_EQ(observed.fields, (std::vector<Field>{Field::prototypes, Field::prototypeUndoStack}));
    EXPECT_TRUE(observed.histories.canUndo());
    EXPECT_FALSE(observed.histories.canRedo());

    // An equal store records nothing.
    observed.fields.clear();
    observed.histories.record(observed.state->stores, observed.state);
    EXPECT_TRUE(observed.fields.empty());
    EXPECT_EQ(observed.histories.prototypes.undoSteps().size(), 1U);
}

TEST(EditorSideHistoriesTest, AStepRestoresTheStoreAndReportsBothListsAroundIt) {
    ObservedHistories observed;
    observed.edit(storeWithActiveFlow("a"));
    observed.edit(storeWithActiveFlow("b"));
    observed.fields.clear();

    observed.histories.step(HistoryStore::prototypes, HistoryDirection::undo, observed.state);
    EXPECT_EQ(observed.state->stores.prototypes, storeWithActiveFlow("a"));
    // The step leaves the undo list, the store changes, then the redo list receives it.
    EXPECT_EQ(observed.fields,
              (std::vector<Field>{Field::prototypeUndoStack, Field::prototypes, Field::prototypeRedoStack}));
    EXPECT_TRUE(observed.histories.canRedo());

    // A new edit empties the redo list and says so.
    observed.fields.clear();
    observed.edit(storeWithActiveFlow("c"));
    EXPECT_EQ(observed.fields,
              (std::vector<Field>{Field::prototypes, Field::prototypeUndoStack, Field::prototypeRedoStack}));
    EXPECT_FALSE(observed.histories.canRedo());
}

TEST(EditorSideHistoriesTest, ClearingEmptiesAndReportsEveryList) {
    ObservedHistories observed;
    observed.edit(storeWithActiveFlow("a"));
    observed.fields.clear();
    observed.histories.clear(observed.state);
    EXPECT_EQ(observed.histories, EditorSideHistories());
    // Only one list held a step, yet six fields are reported, so empty lists are not skipped.
    EXPECT_EQ(observed.fields.size(), 6U);
}

} // namespace
} // namespace zentik
