/*
 * Exercises an undo and redo history whose steps are pairs of the store before and after a change.
 * Recording adds to the undo list, undo and redo pass the newest step between the two lists, and
 * recording a real change drops the redo list.
 */
#include "DuzaziDurOred/Session/Road/SnapshotHistory.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using TextHistory = SnapshotHistory<std::string>;
using TextSnapshot = EditSnapshot<std::string>;

TEST(SnapshotHistoryTest, RecordsOnlyStepsThatChangeTheStore) {
    TextHistory history;
    // Equal before and after values are refused, and the history stays equal to a fresh one.
    EXPECT_FALSE(history.record("a", "a"));
    EXPECT_EQ(history, TextHistory());

    EXPECT_TRUE(history.record("a", "b"));
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoSteps(), (std::vector<TextSnapshot>{{"a", "b"}}));
}

TEST(SnapshotHistoryTest, UndoAndRedoMoveTheNewestStepAndReturnWhatItRestores) {
    TextHistory history;
    history.record("a", "b");
    history.record("b", "c");
    // The target is a pointer that is null when there is no step, so it is asserted before being
    // dereferenced.
    ASSERT_NE(history.undoTarget(), nullptr);
    EXPECT_EQ(*history.undoTarget(), "b");
    EXPECT_EQ(history.redoTarget(), nullptr);

    EXPECT_EQ(history.undo(), "b");
    EXPECT_EQ(history.undo(), "a");
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoTarget(), nullptr);
    // Undone steps are appended, so the last one undone, a to b, sits at the back and is the first
    // to be redone.
    EXPECT_EQ(history.redoSteps(), (std::vector<TextSnapshot>{{"b", "c"}, {"a", "b"}}));
    ASSERT_NE(history.redoTarget(), nullptr);
    EXPECT_EQ(*history.redoTarget(), "b");

    EXPECT_EQ(history.redo(), "b");
    EXPECT_EQ(history.redo(), "c");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history, (TextHistory({{"a", "b"}, {"b", "c"}}, {})));
}

TEST(SnapshotHistoryTest, ANewStepEndsTheRedoLineAndAnEqualOneKeepsIt) {
    // The constructor takes the undo list first and the redo list second.
    TextHistory history({{"a", "b"}}, {{"b", "c"}});
    EXPECT_FALSE(history.record("b", "b"));
    EXPECT_TRUE(history.canRedo());

    EXPECT_TRUE(history.record("b", "d"));
    EXPECT_EQ(history, (TextHistory({{"a", "b"}, {"b", "d"}}, {})));
}

TEST(SnapshotHistoryTest, ClearEmptiesBothLists) {
    TextHistory history({{"a", "b"}}, {{"b", "c"}});
    history.clear();
    EXPECT_EQ(history, TextHistory());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
} // namespace zentik
