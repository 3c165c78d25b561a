/*
 * Drives a session's terminal records through creating, focusing, renaming, closing and ensuring,
 * and checks that the record list, the active id and the panel layout stay in step. The fixture
 * opens a workspace before each test, which already creates one terminal, so the tests count from
 * one record rather than none. The last test builds a separate session with no workspace to show
 * which actions then do nothing and which one throws.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::pinnedUUIDText;

class EditorSessionTerminalsTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // Root "w/a" beside "w/ab", opened without documents; opening it made the first terminal.
    void SetUp() override {
        // The sibling's path starts with the same characters as the root's, so a containment check
        // by plain text prefix would wrongly accept it.
        sandbox_.makeFolder("w/ab");
        session_->openWorkspace(root_);
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        for (const EditorTerminalTab& tab : session_->terminalTabs()) {
            result.push_back(tab.title);
        }
        return result;
    }

    // Built from the base fixture's sandbox, which exists before these members do. The folder is
    // therefore on disk when SetUp opens it.
    std::filesystem::path root_ = sandbox_.makeFolder("w/a");
    std::unique_ptr<EditorSession> session_ = makeSession();
};

// The number is the list size after adding, not a running counter. Closing the second of three
// leaves two records, so the next is "Terminal 3" again and titles can repeat.
TEST_F(EditorSessionTerminalsTest, RecordsAreNumberedByTheirPlaceInTheList) {
    ASSERT_EQ(session_->terminalTabs().size(), 1U);
    const EditorTerminalTab& first = session_->terminalTabs().front();
    EXPECT_EQ(first, EditorTerminalTab(CanonicalText(std::string("terminal-1-") + pinnedUUIDText), "Terminal",
                                       root_, false));
    EXPECT_EQ(session_->activeTerminalTabId(), first.id);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::terminal);

    const EditorTerminalTab second = session_->createTerminalTab();
    EXPECT_EQ(second.id, CanonicalText(std::string("terminal-2-") + pinnedUUIDText));
    EXPECT_EQ(second.title, "Terminal 2");
    session_->createTerminalTab();
    session_->closeTerminalTab(second.id);
    // The folder is normalized before it is stored: "sub/.." collapses to the root itself.
    const EditorTerminalTab fourth = session_->createTerminalTab(root_ / "sub" / "..");
    EXPECT_EQ(fourth.title, "Terminal 3");
    EXPECT_EQ(fourth.cwdURL, root_);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Terminal", "Terminal 3", "Terminal 3"}));
    EXPECT_EQ(session_->activeTerminalTabId(), fourth.id);
}

TEST_F(EditorSessionTerminalsTest, FoldersMustLieInsideTheWorkspace) {
    const EditorTerminalTab inside = session_->createTerminalTab(root_ / "Assets" / ".");
    EXPECT_EQ(inside.cwdURL, root_ / "Assets");

    // The first path climbs out through "..", which shows only after normalizing. The second is
    // the sibling that shares the root's text prefix.
    const std::filesystem::path outside[] = {root_ / "..", sandbox_.path() / "w/ab"};
    for (const std::filesystem::path& folder : outside) {
        SCOPED_TRACE(folder);
        const std::vector<EditorTerminalTab> before = session_->terminalTabs();
        // Caught by hand so that both the error value and its message can be compared. Both carry
        // the standardized path, not the path as passed in.
        try {
            session_->createTerminalTab(folder);
            ADD_FAILURE() << "no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, ZentikWorkspaceError::documentOutsideWorkspace(standardizedPath(folder)));
            EXPECT_EQ(std::string(error.what()), "Document '" + standardizedPath(folder).native() +
                                                     "' is outside the active workspace.");
        }
        // A refused folder must leave no trace: no record is added and the earlier terminal stays
        // active.
        EXPECT_EQ(session_->terminalTabs(), before);
        EXPECT_EQ(session_->activeTerminalTabId(), inside.id);
    }
}

TEST_F(EditorSessionTerminalsTest, ClosingChoosesTheLastRemainingAndLeavesTheTerminalTab) {
    const CanonicalText first = session_->terminalTabs().front().id;
    const CanonicalText second = session_->createTerminalTab().id;
    const CanonicalText third = session_->createTerminalTab().id;
    session_->focusTerminalTab(second);

    // Closing a record that is not active leaves the active one alone. Closing the active one then
    // moves to the last remaining record, here the third.
    session_->closeTerminalTab(first);
    EXPECT_EQ(session_->activeTerminalTabId(), second);
    session_->closeTerminalTab(second);
    EXPECT_EQ(session_->activeTerminalTabId(), third);

    // With another tab showing, closing the last terminal clears the active id but must not pull
    // the user away from review.
    session_->setWorkPanelTab(EditorWorkPanelTab::review);
    session_->closeTerminalTab(third);
    EXPECT_EQ(session_->activeTerminalTabId(), std::nullopt);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::review);

    const CanonicalText fourth = session_->createTerminalTab().id;
    // Creating the fourth terminal brought its tab to the front. Closing it leaves that tab with
    // nothing to show, so the panel falls back to design and focus moves from the stage to the
    // work panel.
    session_->focusWorkspaceArea(EditorWorkspaceArea::editorStage);
    session_->closeTerminalTab(fourth);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::design);
    EXPECT_EQ(session_->panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
}

TEST_F(EditorSessionTerminalsTest, RenamingTrimsAndIgnoresBlankTitles) {
    const CanonicalText id = session_->terminalTabs().front().id;
    session_->renameTerminalTab(id, "  word \n");
    EXPECT_EQ(titles(), std::vector<std::string>{"word"});
    // A title that is blank after trimming and an id that matches no record are both ignored
    // without an error, so the earlier title stays.
    session_->renameTerminalTab(id, "   ");
    session_->renameTerminalTab(CanonicalText("terminal-9"), "other");
    EXPECT_EQ(titles(), std::vector<std::string>{"word"});
}

TEST_F(EditorSessionTerminalsTest, EnsuringShowsTheActiveElseTheLastElseANewTerminal) {
    const CanonicalText first = session_->terminalTabs().front().id;
    const CanonicalText second = session_->createTerminalTab().id;
    session_->focusTerminalTab(first);
    // Another tab is put in front first, so the call has to switch back to the terminal tab, and
    // it must keep the active terminal even though it is not the last.
    session_->setWorkPanelTab(EditorWorkPanelTab::design);
    session_->ensureWorkspaceTerminalIsVisible();
    EXPECT_EQ(session_->activeTerminalTabId(), first);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::terminal);

    // A dangling active id: the last record is focused.
    EditorSessionTestAccess::setTerminalTabs(
        *session_, EditorTerminalTabList{session_->terminalTabs(), CanonicalText("terminal-gone")});
    session_->setWorkPanelTab(EditorWorkPanelTab::design);
    session_->ensureWorkspaceTerminalIsVisible();
    EXPECT_EQ(session_->activeTerminalTabId(), second);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::terminal);

    // Once both are closed, ensuring has to create a record. Numbering follows the empty list, so
    // the title is plain "Terminal" again.
    session_->closeTerminalTab(first);
    session_->closeTerminalTab(second);
    session_->ensureWorkspaceTerminalIsVisible();
    ASSERT_EQ(session_->terminalTabs().size(), 1U);
    EXPECT_EQ(session_->terminalTabs().front().title, "Terminal");
}

TEST_F(EditorSessionTerminalsTest, NewTabActions) {
    session_->setWorkPanelTab(EditorWorkPanelTab::design);
    session_->focusWorkspaceArea(EditorWorkspaceArea::editorStage);
    // Opening a file keeps the current tab and only moves focus from the stage to the work panel.
    session_->performNewWorkTabAction(EditorNewWorkTabAction::openFile);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::design);
    EXPECT_EQ(session_->panelLayout().focusedArea, EditorWorkspaceArea::workPanel);

    session_->performNewWorkTabAction(EditorNewWorkTabAction::review);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::review);

    // Unlike ensuring, this action adds a second terminal even though one already exists.
    session_->performNewWorkTabAction(EditorNewWorkTabAction::terminal);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Terminal", "Terminal 2"}));
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::terminal);
}

TEST_F(EditorSessionTerminalsTest, WithoutWorkspaceThereIsNoTerminal) {
    std::unique_ptr<EditorSession> bare = makeSession();
    EXPECT_FALSE(bare->isNewWorkTabActionEnabled(EditorNewWorkTabAction::terminal));
    EXPECT_TRUE(bare->isNewWorkTabActionEnabled(EditorNewWorkTabAction::openFile));
    EXPECT_TRUE(bare->isNewWorkTabActionEnabled(EditorNewWorkTabAction::review));
    // Without a workspace, both calls return quietly: no record appears and the design tab stays
    // in front.
    bare->performNewWorkTabAction(EditorNewWorkTabAction::terminal);
    bare->ensureWorkspaceTerminalIsVisible();
    EXPECT_TRUE(bare->terminalTabs().empty());
    EXPECT_EQ(bare->panelLayout().workTab, EditorWorkPanelTab::design);
    try {
        // Asking for a terminal directly does throw, even for a folder that exists on disk. The
        // error carries an empty path because no workspace is open.
        bare->createTerminalTab(root_);
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceError& error) {
        EXPECT_EQ(error, ZentikWorkspaceError::workspaceNotFound(std::filesystem::path()));
    }
    EXPECT_TRUE(bare->terminalTabs().empty());
}

} // namespace
} // namespace zentik
