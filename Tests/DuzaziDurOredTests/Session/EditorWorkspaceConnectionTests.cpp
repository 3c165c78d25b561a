#include "DuzaziDurOred/Session/EditorWorkspaceConnection.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace zentik {
namespace {

using namespace std::chrono_literals;

TEST(EditorWorkspaceConnectionTest, TheActiveDocumentIsTheOpenWorkspacesDocument) {
    EditorWorkspaceConnection connection;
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
        if (row.fileStatePath) {
            connection.activeDocumentFileState = ZentikExternalDocumentState(*row.fileStatePath);
        }
        EXPECT_EQ(connection.fileStateDescribesActiveDocument(), row.describes);
    }
}

TEST(EditorWorkspaceConnectionTest, AChangeIsMoreThanAMillisecondEitherWayOrAFileComingOrGoing) {
    const TimePoint known{std::chrono::seconds(1'700'000'000)};
    struct Row {
        const char* name;
        std::optional<TimePoint> known;
        std::optional<TimePoint> current;
        bool changed;
    };
    const Row rows[] = {
        {"the same time", known, known, false},
        {"a millisecond later", known, known + 1ms, false},
        {"just over a millisecond later", known, known + 1ms + 1us, true},
        {"earlier, as a restored copy", known, known - 2ms, true},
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
    EXPECT_EQ(EditorWorkspaceConnection::reloadErrorMessage(failure, std::filesystem::path("/w/a.zentik")),
              "a.zentik: Bad data.");
    EXPECT_EQ(EditorWorkspaceConnection::reloadErrorMessage(failure, std::nullopt), "Bad data.");
}

} // namespace
} // namespace zentik
