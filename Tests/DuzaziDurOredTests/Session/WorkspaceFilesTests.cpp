/*
 * Checks that refreshing the workspace files replaces the list held in the editor state with what
 * is on disk. The fixture builds a real temporary folder and a state with an outdated list, then
 * records the fields the state reports as changed. Each test refreshes through a workspace service
 * and reads the list back from the state.
 */
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Support/FailingFolderLister.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::FailingFolderLister;
using test_support::TemporaryFolder;
using test_support::writeTextFile;

// The listed entries' paths, each folder before what it holds.
std::vector<std::string> listedPaths(const std::vector<ZentikWorkspaceFileItem>& items) {
    std::vector<std::string> paths;
    for (const ZentikWorkspaceFileItem& item : items) {
        paths.push_back(item.id());
        // The recursion flattens the tree depth first, giving Designs, then Designs/home.zentik,
        // then logo.png.
        for (const std::string& child : listedPaths(item.children)) {
            paths.push_back(child);
        }
    }
    return paths;
}

// A workspace of "Designs/home.zentik" and "logo.png", whose state still lists a file that is gone.
class WorkspaceFilesTest : public testing::Test {
  protected:
    WorkspaceFilesTest() {
        writeTextFile(folder_.path() / "Designs" / "home.zentik");
        writeTextFile(folder_.path() / "logo.png");
        EditorState initial;
        initial.connection.workspace = ZentikWorkspace(folder_.path());
        initial.connection.workspaceFiles = {ZentikWorkspaceFileItem{.name = "old.zentik",
                                                                     .relativePath = "old.zentik",
                                                                     .kind = ZentikWorkspaceFileKind::zentik,
                                                                     .children = {}}};
        // The state is filled in before the observer is attached, so reported_ holds only what
        // happens after the setup.
        state_.emplace(std::move(initial));
        observation_ = state_->observe([this](EditorSessionField field) { reported_.push_back(field); });
    }

    TemporaryFolder folder_;
    std::optional<ObservedEditorState> state_;
    // Members are destroyed in reverse order of declaration, so the observation goes before the
    // state it was obtained from.
    EditorSessionObservation observation_;
    std::vector<EditorSessionField> reported_;
};

TEST_F(WorkspaceFilesTest, ListsTheWorkspaceFolderAndReportsTheNewList) {
    refreshWorkspaceFiles(*state_, ZentikWorkspaceService());
    EXPECT_EQ(listedPaths((*state_)->connection.workspaceFiles),
              (std::vector<std::string>{"Designs", "Designs/home.zentik", "logo.png"}));
    // A whole refresh gives exactly one report, however many entries the new list has.
    EXPECT_EQ(reported_, std::vector<EditorSessionField>{EditorSessionField::workspaceFiles});
}

TEST_F(WorkspaceFilesTest, AFolderThatCannotBeListedShowsAsEmpty) {
    const FailingFolderLister lister(folder_.path() / "Designs");
    // The lister is set up with the Designs subfolder, yet the entire list comes back empty,
    // logo.png and the outdated old.zentik included, and no exception leaves the refresh.
    refreshWorkspaceFiles(*state_, ZentikWorkspaceService(systemClock(), lister));
    EXPECT_TRUE((*state_)->connection.workspaceFiles.empty());
}

TEST_F(WorkspaceFilesTest, NoWorkspaceListsNothing) {
    // The edit resets only the workspace, so it is the refresh that has to clear the outdated
    // entry.
    state_->applyConnection(edited(
        (*state_)->connection, [](EditorWorkspaceConnection& connection) { connection.workspace.reset(); }));
    refreshWorkspaceFiles(*state_, ZentikWorkspaceService());
    EXPECT_TRUE((*state_)->connection.workspaceFiles.empty());
}

} // namespace
} // namespace zentik
