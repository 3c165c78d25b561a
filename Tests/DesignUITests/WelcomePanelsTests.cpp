/*
 * Checks the values that go into and come out of the welcome screen's file dialogs, without
 * opening one. Requests are compared field by field, and a chosen path is split into a project
 * name and its parent folder.
 */
#include "DesignUI/Welcome/WelcomePanels.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using welcome_panels::NewProjectLocation;

// A suffix stays part of the name. The trailing slash needs its own case because std::filesystem
// gives an empty filename() for such a path, yet the answer must still be "Poster" and its parent.
TEST(WelcomePanels, TheCreateDialogsAnswerNamesTheFolderAndItsParent) {
    struct Case {
        std::filesystem::path chosen;
        NewProjectLocation expected;
    };
    const std::vector<Case> cases{
        {"/home/ada/Designs/Poster", {"Poster", "/home/ada/Designs"}},
        {"/home/ada/Designs/Spring Launch.zentik", {"Spring Launch.zentik", "/home/ada/Designs"}},
        {"/home/ada/Designs/Poster/", {"Poster", "/home/ada/Designs"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(welcome_panels::newProjectLocation(test.chosen), test.expected) << test.chosen;
    }
}

// With no filter, suffix or overwrite question, the name reaches the caller as typed, and the
// dialog itself never asks about a name already in use.
TEST(WelcomePanels, TheCreateDialogAddsNoSuffixAndLeavesExistingNamesToTheService) {
    const FileChooserRequest request = welcome_panels::createProjectRequest();
    EXPECT_EQ(request.title.toStdString(), "Create New Zentik Project");
    EXPECT_EQ(request.prompt.toStdString(), "Create");
    EXPECT_EQ(request.presetName.toStdString(), "Untitled Zentik Project");
    EXPECT_TRUE(request.nameFilter.isEmpty());
    EXPECT_TRUE(request.defaultSuffix.isEmpty());
    EXPECT_FALSE(request.confirmOverwrite);
}

TEST(WelcomePanels, TheOpenDialogsAskForAFolderOrAProjectFile) {
    EXPECT_EQ(welcome_panels::openWorkspaceRequest().title.toStdString(), "Open Zentik Project");
    EXPECT_EQ(welcome_panels::openWorkspaceRequest().prompt.toStdString(), "Open");
    EXPECT_EQ(welcome_panels::openFileRequest().title.toStdString(), "Open Zentik File");
    EXPECT_EQ(welcome_panels::openFileRequest().prompt.toStdString(), "Open");
    EXPECT_EQ(welcome_panels::openFileRequest().nameFilter.toStdString(), "Zentik project (*.zentik)");
}

} // namespace
} // namespace zentik
