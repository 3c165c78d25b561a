/*
 * Checks path handling that works mostly on the text of a path: standardizing, tests for lying
 * inside a root, splitting into components, joining, and finding the home folder. Relative inputs
 * are expected to resolve against the current folder, which is read at run time. The symbolic link
 * test creates real folders, and the home test changes the HOME variable for the length of a
 * block; the other tables use paths that need not exist.
 */
#include "Platform/Paths.hpp"

#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::ScopedEnvironmentVariable;

std::string currentFolderText() {
    return std::filesystem::current_path().native();
}

// A ".." removes the segment before it and has no effect at the root, so "/a/../../b" gives "/b".
// Repeated and trailing slashes go as well.
TEST(PathsTest, StandardizedPathRemovesDotSegmentsLexically) {
    struct Row {
        std::string input;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"/a/b/", "/a/b"},
        {"/a/b/..", "/a"},
        {"/a/./b//c", "/a/b/c"},
        {"/..", "/"},
        {"/", "/"},
        {"//", "/"},
        {"/a/../../b", "/b"},
        {"/a/b/c/../../d/.", "/a/d"},
        {"x", currentFolderText() + "/x"},
        {"x/../y/", currentFolderText() + "/y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(standardizedPath(row.input).native(), row.expected);
    }
}

TEST(PathsTest, StandardizingNeverResolvesSymbolicLinks) {
    test_support::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "real" / "inner");
    // Both sides are standardized, so the spelling of the temporary folder's own path does not
    // affect the result.
    std::filesystem::create_directory_symlink(folder.path() / "real" / "inner", folder.path() / "link");
    // The file system would take "link/.." to "real"; the lexical form stays in the folder that holds the
    // link.
    EXPECT_EQ(standardizedPath(folder.path() / "link" / ".."), standardizedPath(folder.path()));
}

// A root counts as inside itself. The match must end at a segment boundary: "/a/bc" starts with
// the bytes of "/a/b" but is not inside it. Letter case matters.
TEST(PathsTest, InsideTestComparesStandardizedPathsAsBytes) {
    struct Row {
        std::string file;
        std::string root;
        bool inside;
    };
    const std::vector<Row> rows = {
        {"/a/bc/x.zentik", "/a/b", false}, {"/a/b", "/a/b", true},
        {"/a/b/", "/a/b", true},           {"/a/b/../b/x.zentik", "/a/b", true},
        {"/a/b/x.zentik", "/a/b/", true},  {"/a/b/../c/x.zentik", "/a/b", false},
        {"/a/B/x.zentik", "/a/b", false},  {"/a", "/a/b", false},
        {"/x.zentik", "/", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " in " + row.root);
        EXPECT_EQ(isPathInside(row.file, row.root), row.inside);
    }
}

// Unlike the inside test, the root itself gives no result, because nothing would remain after
// removing it. The result has no leading slash, even below "/".
TEST(PathsTest, PathBelowRootIsOnlyForEntriesStrictlyBelow) {
    EXPECT_EQ(pathBelow("/w/Assets/logo.png", "/w"), "Assets/logo.png");
    EXPECT_EQ(pathBelow("/w/./a/../b.zentik", "/w/"), "b.zentik");
    EXPECT_EQ(pathBelow("/etc/passwd", "/"), "etc/passwd");
    EXPECT_EQ(pathBelow("/w", "/w"), std::nullopt);
    EXPECT_EQ(pathBelow("/wx/a", "/w"), std::nullopt);
    EXPECT_EQ(pathBelow("/", "/"), std::nullopt);
}

// A dot that begins or ends the name does not start an extension, so ".zentik" and "a." keep their
// whole name as the stem. Only the last extension is removed from "archive.tar.gz". The root is
// its own last component and its own parent.
TEST(PathsTest, ComponentsIgnoreTrailingSlashes) {
    struct Row {
        std::string path;
        std::string last;
        std::string parent;
        std::string stem;
    };
    const std::vector<Row> rows = {
        {"/u/a/Work", "Work", "/u/a", "Work"},
        {"/u/a/Work/", "Work", "/u/a", "Work"},
        {"/u/a/Work/Deck.zentik", "Deck.zentik", "/u/a/Work", "Deck"},
        {"/a", "a", "/", "a"},
        {"/", "/", "/", "/"},
        {"/x/.zentik", ".zentik", "/x", ".zentik"},
        {"/x/archive.tar.gz", "archive.tar.gz", "/x", "archive.tar"},
        {"/x/a.", "a.", "/x", "a."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(lastPathComponent(row.path), row.last);
        EXPECT_EQ(deletingLastPathComponent(row.path).native(), row.parent);
        EXPECT_EQ(lastPathComponentWithoutExtension(row.path), row.stem);
    }
}

// Only the last component is searched for a dot, so "/w.d/README" has no extension. Lowering
// covers more than ASCII.
TEST(PathsTest, ExtensionIsLowerCasedAndAbsentForDotFilesAndTrailingDots) {
    struct Row {
        std::string path;
        std::string extension;
    };
    const std::vector<Row> rows = {
        {"/w/Deck.ZENTIK", "zentik"},
        {"/w/logo.SVG", "svg"},
        {"/w/.zentik", ""},
        {"/w/a.", ""},
        {"/w/README", ""},
        {"/w.d/README", ""},
        {"/w/archive.tar.GZ", "gz"},
        {"/w/Folder.zentik/", "zentik"},
        {"/w/photo.\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"}, // "ÉTÉ" lowers to "été"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(lowercasedExtension(row.path), row.extension);
    }
}

// The standard library's path operator / drops the left side when the right side is absolute, so
// "/w" / "/abs" would be "/abs". Leading slashes must therefore be removed before joining.
TEST(PathsTest, JoiningUnderAFolderNeverLeavesIt) {
    EXPECT_EQ(joinedUnder("/w", "/abs").native(), "/w/abs");
    EXPECT_EQ(joinedUnder("/w", "//abs/x").native(), "/w/abs/x");
    EXPECT_EQ(joinedUnder("/w", "a/b.png").native(), "/w/a/b.png");
    EXPECT_EQ(joinedUnder("/w/", "a").native(), "/w/a");
}

// The path is made absolute but not standardized, so ".." stays in the text.
TEST(PathsTest, AbsolutePathTextKeepsSegmentsButDropsTrailingSlashes) {
    EXPECT_EQ(absolutePathText("/a/../b/"), "/a/../b");
    EXPECT_EQ(absolutePathText("/"), "/");
    EXPECT_EQ(absolutePathText("rel/x"), currentFolderText() + "/rel/x");
}

std::string passwordDatabaseHome() {
    // The entry lies in storage owned by the C library that a later call may overwrite; the return
    // copies the folder's text into a string at once.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : "/";
}

// A relative HOME is treated like an unset one. Each block ends one override before the next
// begins.
TEST(PathsTest, HomeFolderIsAbsoluteHomeVariableElseThePasswordDatabase) {
    {
        ScopedEnvironmentVariable home("HOME", "/some/where");
        EXPECT_EQ(homeFolder().native(), "/some/where");
    }
    {
        ScopedEnvironmentVariable home("HOME", "relative/home");
        EXPECT_EQ(homeFolder().native(), passwordDatabaseHome());
    }
    {
        ScopedEnvironmentVariable home("HOME", std::nullopt);
        EXPECT_EQ(homeFolder().native(), passwordDatabaseHome());
    }
}

} // namespace
} // namespace zentik
