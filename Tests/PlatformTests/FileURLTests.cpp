/*
 * Pins the conversion between absolute paths and file URLs in both directions. One table is
 * written to text and read back, and the other tests fix which spellings the reader accepts and
 * which ones give nullopt.
 */
#include "Platform/FileURL.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(FileURLTest, EscapesEveryByteButUnreservedCharactersAndSlashes) {
    struct Row {
        std::string path;
        std::string text;
    };
    // Escaping works on bytes, not characters: é is C3 A9 in UTF-8 and becomes %C3%A9.
    const std::vector<Row> rows = {
        {"/u/a/Work", "file:///u/a/Work"},
        {"/u/a/My Work/\xC3\xA9t\xC3\xA9.zentik", "file:///u/a/My%20Work/%C3%A9t%C3%A9.zentik"},
        {"/a-b_c.d~e/100%?#&+", "file:///a-b_c.d~e/100%25%3F%23%26%2B"},
        {"/", "file:///"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(fileURLText(row.path), row.text);
        EXPECT_EQ(pathFromFileURL(row.text), std::filesystem::path(row.path));
    }
}

TEST(FileURLTest, ReadsLocalhostAndAnyLetterCaseOfTheScheme) {
    EXPECT_EQ(pathFromFileURL("FILE://LocalHost/a%20b"), std::filesystem::path("/a b"));
    // The reader takes hex digits in lower case too, though the writer gives upper case.
    EXPECT_EQ(pathFromFileURL("file:///a%c3%a9"), std::filesystem::path("/a\xC3\xA9"));
}

TEST(FileURLTest, RefusesAnythingButALocalFileURL) {
    // An empty host and localhost are accepted only with a path after them, and a broken escape or
    // an escaped zero byte refuses the whole text.
    const std::vector<std::string> refused = {
        "",
        "/plain/path",
        "http://example.com/a",
        "file://server/share/a",
        "file://user@localhost/a",
        "file:relative",
        "file://",
        "file://localhost",
        "file:///a%2",
        "file:///a%zz",
        "file:///a%00b",
        "file:///a?query",
        "file:///a#fragment",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pathFromFileURL(text), std::nullopt);
    }
}

} // namespace
} // namespace zentik
