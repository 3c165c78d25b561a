/*
 * Checks the ordered, duplicate-free list of selected node ids. Its last id is the primary node,
 * so an operation that reorders or removes ids can also change the primary. Each operation runs on
 * a fresh selection of a and b, and both the order and the primary are then checked.
 */
#include "DesignInteraction/SelectionState.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Ids = std::vector<NodeID>;

TEST(SelectionState, RepeatsKeepTheirFirstPlace) {
    // The second "a" is dropped and not moved to the end, so the primary is "b" even though "a"
    // came last in the input.
    const SelectionState selection(Ids{"a", "b", "a"});
    EXPECT_EQ(selection.selectedNodeIds(), (Ids{"a", "b"}));
    EXPECT_EQ(selection.primaryNodeId(), NodeID("b"));
}

TEST(SelectionState, AnEmptySelectionHasNoPrimaryNode) {
    const SelectionState selection;
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.primaryNodeId(), std::nullopt);
    EXPECT_EQ(selection, SelectionState(Ids{}));
}

struct OperationRow {
    std::string name;
    std::function<void(SelectionState&)> operation;
    Ids expected; // starting from [a, b]
};

TEST(SelectionState, OperationsChangeOrderAndPrimaryAsDocumented) {
    const std::vector<OperationRow> rows{
        {"add a selected id", [](SelectionState& s) { s.add("a"); }, {"a", "b"}},
        {"add a new id", [](SelectionState& s) { s.add("c"); }, {"a", "b", "c"}},
        {"toggle an unselected id", [](SelectionState& s) { s.toggle("c"); }, {"a", "b", "c"}},
        {"toggle a selected id", [](SelectionState& s) { s.toggle("a"); }, {"b"}},
        {"remove a selected id", [](SelectionState& s) { s.remove("a"); }, {"b"}},
        {"remove an unselected id", [](SelectionState& s) { s.remove("c"); }, {"a", "b"}},
        {"select", [](SelectionState& s) { s.select("c"); }, {"c"}},
        {"select a selected id", [](SelectionState& s) { s.select("a"); }, {"a"}},
        {"clear", [](SelectionState& s) { s.clear(); }, {}},
    };
    // Adding "a" again leaves it in first place, and "b" stays primary. Selecting "a" replaces the
    // whole list, even though "a" was already in it.
    for (const OperationRow& row : rows) {
        SCOPED_TRACE(row.name);
        SelectionState selection(Ids{"a", "b"});
        row.operation(selection);
        EXPECT_EQ(selection, SelectionState(row.expected));
        // The expected primary follows from the expected list: its last id, or none when the list
        // is empty.
        EXPECT_EQ(selection.primaryNodeId(),
                  row.expected.empty() ? std::nullopt : std::optional<NodeID>(row.expected.back()));
    }
}

TEST(SelectionState, EqualityNeedsTheSameOrder) {
    EXPECT_NE(SelectionState(Ids{"a", "b"}), SelectionState(Ids{"b", "a"}));
    const SelectionState selection(Ids{"a", "b"});
    EXPECT_TRUE(selection.contains("a"));
    EXPECT_FALSE(selection.contains("c"));
}

} // namespace
} // namespace zentik
