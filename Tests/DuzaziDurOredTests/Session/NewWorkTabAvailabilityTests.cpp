/*
 * Checks that opening a file and review are offered with or without a workspace, while a terminal
 * needs one. Each table row builds its own state and asks about one action.
 */
#include "DuzaziDurOred/Session/Rules/NewWorkTabAvailability.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(NewWorkTabAvailabilityTest, OnlyTheTerminalWaitsForAWorkspace) {
    struct Row {
        std::string name;
        EditorNewWorkTabAction action;
        bool hasWorkspace;
        bool expected;
    };
    const std::vector<Row> rows = {
        {"open file without a workspace", EditorNewWorkTabAction::openFile, false, true},
        {"review without a workspace", EditorNewWorkTabAction::review, false, true},
        {"terminal without a workspace", EditorNewWorkTabAction::terminal, false, false},
        {"open file in a workspace", EditorNewWorkTabAction::openFile, true, true},
        {"review in a workspace", EditorNewWorkTabAction::review, true, true},
        {"terminal in a workspace", EditorNewWorkTabAction::terminal, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state;
        // Rows without a workspace rely on a default state having none. As the state is built
        // inside the loop, a workspace set for one row cannot carry over into the next.
        if (row.hasWorkspace) {
            state.connection.workspace = ZentikWorkspace("/projects/poster");
        }
        EXPECT_EQ(isNewWorkTabActionEnabled(state, row.action), row.expected);
    }
}

} // namespace
} // namespace zentik
