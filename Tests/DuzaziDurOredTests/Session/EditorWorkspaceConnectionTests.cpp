/*
 * Covers how a workspace connection finds its active document, decides whether a file state
 * belongs to it, notices that a file changed outside the editor and words a reload error. The
 * first two answers come from the connection's members, so those tests assign the members and then
 * ask. The change check and the error text are static and depend on their arguments alone.
 */
#include "DuzaziDurOred/Session/State/EditorWorkspaceConnection.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace zentik {
namespace {

TEST(EditorWorkspaceConnectionTest, TheActiveDocumentIsTheOpenWorkspacesDocument) {
    EditorWorkspaceConnection connection;
    // The result is a pointer that is null in two cases: no workspace is open, or the open one has
    // no document. Callers must test it before use, as the assertion below does.
    EXPECT_EQ(connection.activeDocumentURL(), nullptr);
    connection.workspace = ZentikWorkspace("/w");
    EXPECT_EQ(connection.activeDocumentURL(), nullptr);
    connection.workspace = ZentikWorkspace("/w", "/w/a.zentik");
    ASSERT_NE(connection.activeDocumentURL(), nullptr);
    EXPECT_EQ(connection.activeDocumentURL()->native(), "/w/a.zentik");
}

TEST(EditorWorkspaceConnectionTest, TheFileStateMustDescribeTheActiveDocument) {
    struct Row {
        const char* name;
        std::optional<ZentikWorkspace> workspace;
        std::optional<std::string> fileStatePath;
        bool describes;
    };
    const Row rows[] = {
        {"the same path", ZentikWorkspace("/w", "/w/a.zentik"), "/w/a.zentik", true},
        {"the same path once standardized", ZentikWorkspace("/w", "/w/sub/../a.zentik"), "/w/a.zentik", true},
        {"another document", ZentikWorkspace("/w", "/w/a.zentik"), "/w/b.zentik", false},
        {"no file state", ZentikWorkspace("/w", "/w/a.zentik"), std::nullopt, false},
        {"no active document", ZentikWorkspace("/w"), "/w/a.zentik", false},
        {"no workspace", std::nullopt, "/w/a.zentik", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorWorkspaceConnection connection;
        connection.workspace = row.workspace;
        // Without a path the file state stays unset, which is a case of its own and must give
        // false even though a document is active.
        if (row.fileStatePath) {
            connection.activeDocumentFileState = ZentikExternalDocumentState(*row.fileStatePath);
        }
        EXPECT_EQ(connection.fileStateDescribesActiveDocument(), row.describes);
    }
}

TEST(EditorWorkspaceConnectionTest, AnyOtherIdentityOrAFileComingOrGoingIsAChange) {
    const FileIdentity known{
        .device = 1, .inode = 7, .size = 120, .modificationNanoseconds = 1'700'000'000'000'000'000};
    // Returns an edited copy, so the known identity stays as it was and each row differs from it
    // in just the field its lambda touches.
    const auto changed = [&known](auto edit) {
        FileIdentity identity = known;
        edit(identity);
        return identity;
    };
    struct Row {
        const char* name;
        std::optional<FileIdentity> known;
        std::optional<FileIdentity> current;
        bool changed;
    };
    // A change means any difference, not a newer time: a file two nanoseconds older counts, as
    // does one with size 121 instead of 120 at the same time. Absent on both sides is equal,
    // absent on one side is a change.
    const Row rows[] = {
        {"the same file", known, known, false},
        {"a nanosecond later", known, changed([](FileIdentity& f) { ++f.modificationNanoseconds; }), true},
        {"earlier, as a restored copy", known,
         changed([](FileIdentity& f) { f.modificationNanoseconds -= 2; }), true},
        {"another size at the same time", known, changed([](FileIdentity& f) { f.size = 121; }), true},
        {"replaced by a rename", known, changed([](FileIdentity& f) { f.inode = 8; }), true},
        {"the file appeared", std::nullopt, known, true},
        {"the file disappeared", known, std::nullopt, true},
        {"still no file", std::nullopt, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditorWorkspaceConnection::isExternalChange(row.known, row.current), row.changed);
    }
}

TEST(EditorWorkspaceConnectionTest, TheReloadErrorNamesTheFile) {
    const std::runtime_error failure("Bad data.");
    // Just the last path component goes before the message. Without a path, the message stands
    // alone with no colon.
    EXPECT_EQ(EditorWorkspaceConnection::reloadErrorMessage(failure, std::filesystem::path("/w/a.zentik")),
              "a.zentik: Bad data.");
    EXPECT_EQ(EditorWorkspaceConnection::reloadErrorMessage(failure, std::nullopt), "Bad data.");
}

} // namespace
} // namespace zentik
