#include "ZentikCLI/TextOutput.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::cli {
namespace {

TEST(ShownTextTest, ControlCharactersAreEscapedAndEverythingElseStays) {
    struct Row {
        std::string text;
        std::string shown;
    };
    // The row with a NUL gives its length of 5 because a plain literal would end at the NUL.
    // Existing backslashes are not doubled, so shown text cannot be turned back unambiguously.
    const std::vector<Row> rows = {
        {"Hero Banner", "Hero Banner"},
        {"", ""},
        {"\x1B]0;owned\x07", "\\u{1B}]0;owned\\u{7}"},
        {"\x1B[2J", "\\u{1B}[2J"},
        {"line\nbreak\r\ttab", "line\\u{A}break\\u{D}\\u{9}tab"},
        {std::string("nul\0!", 5), "nul\\u{0}!"},
        {"delete\x7F", "delete\\u{7F}"},
        {"\xC2\x9B"
         "31m and \xC2\x85",
         "\\u{9B}31m and \\u{85}"},                                                 // C1 controls as UTF-8
        {"Caf\xC3\xA9 \xC2\xA0 \xE2\x80\xA8", "Caf\xC3\xA9 \xC2\xA0 \xE2\x80\xA8"}, // not controls
        {"back\\slash \\u{1B}", "back\\slash \\u{1B}"},
        {"bad \xFF\xC2", "bad \xFF\xC2"}, // bytes that are no UTF-8 stay as they are
    };
    for (const Row& row : rows) {
        EXPECT_EQ(shownText(row.text), row.shown) << testing::PrintToString(row.text);
    }
    EXPECT_EQ(shownPath("/w/a\nb.zentik"), "/w/a\\u{A}b.zentik");
    // In this mode line feeds survive, but the carriage return is still escaped.
    EXPECT_EQ(shownText("Critique: dark\n\nPlease \x1B[2J\r", LineFeeds::kept),
              "Critique: dark\n\nPlease \\u{1B}[2J\\u{D}");
}

} // namespace
} // namespace zentik::cli
