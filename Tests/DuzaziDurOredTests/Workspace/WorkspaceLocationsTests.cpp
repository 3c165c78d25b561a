/*
 * Pins down the path rules of the workspace service using literal paths and no files on disk.
 * Paths are standardized before they are compared, so "." and ".." segments or a trailing slash do
 * not change the answer, and containment goes by whole path components. Errors and the fallback
 * name instead keep the caller's spelling. The last two tests cover the value types that hold such
 * paths.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using ErrorKind = ZentikWorkspaceErrorKind;

TEST(WorkspaceLocationsTest, ValidateDocumentURLTestsTheExtensionFirstThenTheLocation) {
    struct Row {
        std::string url;
        std::optional<ErrorKind> failure;
        std::string message;
    };
    // The first row breaks both rules, wrong extension and wrong folder, and must report the
    // extension. "/w/../elsewhere/x.zentik" starts with the root's text but resolves to
    // /elsewhere, and "/wx" shares only leading characters with "/w", so both are outside.
    const std::vector<Row> rows = {
        {"/elsewhere/notes.txt", ErrorKind::unsupportedFile, "File 'notes.txt' is not a Zentik document."},
        {"/w/notes.txt", ErrorKind::unsupportedFile, "File 'notes.txt' is not a Zentik document."},
        {"/w/../elsewhere/x.zentik", ErrorKind::documentOutsideWorkspace,
         "Document '/w/../elsewhere/x.zentik' is outside the active workspace."},
        {"/wx/x.zentik", ErrorKind::documentOutsideWorkspace,
         "Document '/wx/x.zentik' is outside the active workspace."},
        {"/w/Pages/Deck.ZENTIK", std::nullopt, ""},
        {"/w/./a/../x.zentik", std::nullopt, ""},
    };
    const ZentikWorkspaceService service;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // An empty failure means the URL must be accepted. Those rows leave the loop body here,
        // which keeps the dereference of row.failure below valid.
        if (!row.failure) {
            EXPECT_NO_THROW(service.validateDocumentURL(row.url, "/w"));
            continue;
        }
        try {
            service.validateDocumentURL(row.url, "/w");
            ADD_FAILURE() << "accepted";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error.errorCase(), *row.failure);
            // ASSERT rather than EXPECT, since the next line dereferences the pointer.
            ASSERT_NE(error.url(), nullptr);
            EXPECT_EQ(error.url()->native(), row.url); // as passed in, not standardized
            EXPECT_STREQ(error.what(), row.message.c_str());
        }
    }
}

TEST(WorkspaceLocationsTest, RelativePathIsBelowTheRootElseTheLastComponentAsPassed) {
    struct Row {
        std::string url;
        std::string root;
        std::string expected;
    };
    // "/w/./Pages/../Deck.zentik" standardizes to "/w/Deck.zentik" and leaves "Deck.zentik" below
    // the root. The root itself has nothing below it, so its own last component, "Work", is
    // returned, with or without a trailing slash. "/u/Workshop/a.zentik" is not below "/u/Work"
    // and also falls back to its last component.
    const std::vector<Row> rows = {
        {"/w/Assets/logo.png", "/w", "Assets/logo.png"},
        {"/w/./Pages/../Deck.zentik", "/w/", "Deck.zentik"},
        {"/u/Work", "/u/Work", "Work"},
        {"/u/Work/", "/u/Work", "Work"},
        {"/other/notes.txt", "/u/Work", "notes.txt"},
        {"/u/Workshop/a.zentik", "/u/Work", "a.zentik"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(ZentikWorkspaceService::relativePath(row.url, row.root), row.expected);
    }
}

// The root counts as inside itself. "/a/bc" must not pass for "/a/b", which a plain text prefix
// test would let through.
TEST(WorkspaceLocationsTest, InsideWorkspaceStandardizesBothPaths) {
    EXPECT_FALSE(ZentikWorkspaceService::isInsideWorkspace("/a/bc/x.zentik", "/a/b"));
    EXPECT_TRUE(ZentikWorkspaceService::isInsideWorkspace("/a/b", "/a/b"));
    EXPECT_TRUE(ZentikWorkspaceService::isInsideWorkspace("/a/b/../b/x.zentik", "/a/b/."));
}

TEST(WorkspaceLocationsTest, KindFollowsTheLowerCasedExtension) {
    struct Row {
        std::string name;
        ZentikWorkspaceFileKind kind;
    };
    // ".zentik" is other because a name that only begins with a dot has no extension, and "png" is
    // other because it has no dot at all. "x.tiff" shows that an image extension outside the
    // recognized ones is other too.
    const std::vector<Row> rows = {
        {"Deck.ZENTIK", ZentikWorkspaceFileKind::zentik}, {"a.zentik", ZentikWorkspaceFileKind::zentik},
        {"logo.SVG", ZentikWorkspaceFileKind::image},     {"a.png", ZentikWorkspaceFileKind::image},
        {"b.JPEG", ZentikWorkspaceFileKind::image},       {"c.jpg", ZentikWorkspaceFileKind::image},
        {"d.gif", ZentikWorkspaceFileKind::image},        {"e.heic", ZentikWorkspaceFileKind::image},
        {"f.webp", ZentikWorkspaceFileKind::image},       {"README", ZentikWorkspaceFileKind::other},
        {"notes.txt", ZentikWorkspaceFileKind::other},    {".zentik", ZentikWorkspaceFileKind::other},
        {"png", ZentikWorkspaceFileKind::other},          {"x.tiff", ZentikWorkspaceFileKind::other},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZentikWorkspaceService::kind("/w/" + row.name), row.kind);
    }
}

TEST(WorkspaceRecordsTest, LocationsAreHeldStandardized) {
    // The stored root loses "./" and the trailing slash, and "x/.." cancels out of the document
    // path. Equality then works on the cleaned values, so two spellings of one location give equal
    // workspaces.
    const ZentikWorkspace workspace("/u/a/./Work/",
                                    std::optional<std::filesystem::path>("/u/a/Work/x/../Deck.zentik"));
    EXPECT_EQ(workspace.rootURL.native(), "/u/a/Work");
    EXPECT_EQ(workspace.activeDocumentURL->native(), "/u/a/Work/Deck.zentik");
    EXPECT_EQ(workspace,
              ZentikWorkspace("/u/a/Work", std::optional<std::filesystem::path>("/u/a/Work/Deck.zentik")));
    EXPECT_NE(workspace, ZentikWorkspace("/u/a/Work"));
    EXPECT_EQ(ZentikWorkspace("/u/a/Work").activeDocumentURL, std::nullopt);

    const TimePoint seen = TimePoint(std::chrono::seconds(1'700'000'000));
    const ZentikExternalDocumentState state("/w/./Deck.zentik", seen, std::nullopt, true);
    EXPECT_EQ(state.documentURL.native(), "/w/Deck.zentik");
    EXPECT_EQ(state, ZentikExternalDocumentState("/w/Deck.zentik", seen, std::nullopt, true));
    // Only the third argument differs here, which shows that it takes part in equality and that an
    // absent time is not equal to a present one.
    EXPECT_NE(state, ZentikExternalDocumentState("/w/Deck.zentik", seen, seen, true));
}

// The second item has an empty relative path, so its id falls back to the name and does not come
// out empty.
TEST(WorkspaceRecordsTest, FileItemIdIsTheRelativePathOrElseTheName) {
    EXPECT_EQ(
        (ZentikWorkspaceFileItem{"logo.png", "Assets/logo.png", ZentikWorkspaceFileKind::image, {}}).id(),
        "Assets/logo.png");
    EXPECT_EQ((ZentikWorkspaceFileItem{"Work", "", ZentikWorkspaceFileKind::folder, {}}).id(), "Work");
}

} // namespace
} // namespace zentik
