/*
 * Fixes the wording and the equality rules of the workspace errors. One test runs through a table
 * of errors and compares their messages with the full expected text. The other compares pairs that
 * differ in kind, in payload or in neither.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(ZentikWorkspaceErrorTest, TextsInsertThePayload) {
    struct Row {
        ZentikWorkspaceError error;
        std::string text;
    };
    // The rows also fix how a payload is shown. A missing workspace loses its trailing slash, a
    // document outside the workspace keeps its path as given, and the two unsupported-file errors
    // show only the file name. A project name has two messages, one without a name and one quoting
    // the refused name.
    const std::vector<Row> rows = {
        {ZentikWorkspaceError::destinationExists("/u/a/My Deck"),
         "A project already exists at '/u/a/My Deck'."},
        {ZentikWorkspaceError::workspaceNotFound("/u/a/Gone/"),
         "Workspace folder was not found at '/u/a/Gone'."},
        {ZentikWorkspaceError::documentOutsideWorkspace("/x/../y/a.zentik"),
         "Document '/x/../y/a.zentik' is outside the active workspace."},
        {ZentikWorkspaceError::unsupportedFile("/w/notes.txt"), "File 'notes.txt' is not a Zentik document."},
        {ZentikWorkspaceError::commentNotFound(CommentID("c-7")), "Comment 'c-7' does not exist."},
        {ZentikWorkspaceError::unsupportedImage("/w/clip.mov"), "File 'clip.mov' is not a supported image."},
        {ZentikWorkspaceError::invalidProjectName(), "Project name cannot be empty."},
        {ZentikWorkspaceError::invalidProjectName("../x"),
         "Project name '../x' must be a single folder name without '/' or '..'."},
        {ZentikWorkspaceError::activeDocumentMissing(),
         "No active Zentik document is open in the workspace."},
        {ZentikWorkspaceError::localChangesPending(),
         "The active document has local changes. Reloading external changes would discard them."},
        {ZentikWorkspaceError::workspaceBusy("/w/.zentik/zentik.lock"),
         "Another zentik run is writing this workspace: its lock '/w/.zentik/zentik.lock' stayed taken. Try "
         "again "
         "when that run has finished."},
    };
    for (const Row& row : rows) {
        // The expected side is a std::string, so the characters are compared and not two pointers.
        EXPECT_EQ(row.error.what(), row.text);
    }
}

TEST(ZentikWorkspaceErrorTest, EqualByKindAndPayload) {
    EXPECT_EQ(ZentikWorkspaceError::unsupportedFile("/w/a.txt"),
              ZentikWorkspaceError::unsupportedFile("/w/a.txt"));
    EXPECT_NE(ZentikWorkspaceError::unsupportedFile("/w/a.txt"),
              ZentikWorkspaceError::unsupportedFile("/w/b.txt"));
    // The path is the same and only the kind differs, so equality cannot rest on the payload
    // alone.
    EXPECT_NE(ZentikWorkspaceError::unsupportedFile("/w/a.txt"),
              ZentikWorkspaceError::unsupportedImage("/w/a.txt"));
    // A missing name and a refused name are different errors, although both come from
    // invalidProjectName.
    EXPECT_NE(ZentikWorkspaceError::invalidProjectName(), ZentikWorkspaceError::invalidProjectName("a/b"));
    EXPECT_EQ(ZentikWorkspaceError::commentNotFound(CommentID("c")),
              ZentikWorkspaceError::commentNotFound(CommentID("c")));
    // An error made without a path answers with a null pointer, so callers must check before they
    // use it.
    EXPECT_EQ(ZentikWorkspaceError::activeDocumentMissing().url(), nullptr);
}

} // namespace
} // namespace zentik
