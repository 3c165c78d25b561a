/*
 * Checks the text functions that bring a managed guidance file up to date: reading the version
 * from its comment, picking out the user's lines around the managed block, and merging them into a
 * fresh template. All cases are strings in tables, with no files involved. The merge follows from
 * the result of the second step: no value means the old file has no usable markers and is kept
 * whole, an empty string means there is nothing to carry over, and other text goes below the notes
 * marker. Since a merged file is the input of the next merge, the last test feeds the output back
 * in.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Service = ZentikWorkspaceService;

// Left without its closing "-->" so that each row can choose what follows the colon.
const std::string kPrefix = "<!-- zentik-guidance-version:";
const std::string kStart = "<!-- zentik-managed-start -->";
const std::string kEnd = "<!-- zentik-managed-end -->";
const std::string kNotes = "<!-- zentik-user-notes -->";

// What stands between the prefix and the next "-->" must, once trimmed, be a decimal number and
// nothing else. One sign is allowed, so "+12" gives 12 while "+-3" gives no value.
TEST(GuidanceVersionTest, ReadsTheFirstVersionComment) {
    struct Row {
        std::optional<std::string> text;
        std::optional<std::int64_t> expected;
    };
    // The limits are those of a signed 64-bit number: 9223372036854775807 is still read, one more
    // gives no value instead of wrapping or being cut to the limit. An unreadable first comment is
    // not skipped in favour of a good second one.
    const std::vector<Row> rows{
        {kPrefix + " 12 -->", 12},
        {kPrefix + "12-->", 12},
        {"# Title\n" + kPrefix + " \t 12 \n -->\nbody", 12},
        {kPrefix + "\u00A012\u2003-->", 12}, // Unicode white space is trimmed too
        {kPrefix + " +12 -->", 12},
        {kPrefix + " -3 -->", -3},
        {kPrefix + " 12a -->", std::nullopt},
        {kPrefix + " 1 2 -->", std::nullopt},
        {kPrefix + " +-3 -->", std::nullopt},
        {kPrefix + " + -->", std::nullopt},
        {kPrefix + " 0x0C -->", std::nullopt},
        {kPrefix + " -->", std::nullopt},
        {kPrefix + "-->", std::nullopt},
        {kPrefix + " 12", std::nullopt},                   // never closed
        {"--> " + kPrefix + " 5 -->", 5},                  // only a "-->" after the prefix counts
        {kPrefix + " 12 -->\n" + kPrefix + " 13 -->", 12}, // the first comment wins
        {kPrefix + " nope -->\n" + kPrefix + " 13 -->", std::nullopt},
        {kPrefix + " 12345678901234567890 -->", std::nullopt}, // beyond 64 bits
        {kPrefix + " 9223372036854775807 -->", std::numeric_limits<std::int64_t>::max()},
        {kPrefix + " -9223372036854775808 -->", std::numeric_limits<std::int64_t>::min()},
        {kPrefix + " 9223372036854775808 -->", std::nullopt},
        {"<!-- zentik-guidance-version 12 -->", std::nullopt}, // no colon: no prefix
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        // A missing text has nothing to print, so the message uses a placeholder instead of
        // reading an empty optional.
        EXPECT_EQ(Service::guidanceVersion(row.text), row.expected) << (row.text ? *row.text : "<no text>");
    }
}

TEST(PreservedNotesTest, KeepsTheUserLinesAroundTheManagedBlock) {
    struct Row {
        std::string content;
        // An empty string means that the markers were found with no notes around them; no value
        // means that there is no start marker followed by an end marker. The merge treats the two
        // differently.
        std::optional<std::string> expected;
    };
    // In the third row "Intro by me" and "After" end up three line breaks apart: the one ending
    // the intro, the one after the end marker, and one that joins the two parts. Blank lines at
    // the outer ends go, while the indent of a later line stays.
    const std::vector<Row> rows{
        {kPrefix + " 11 -->\n" + kStart + "\n\nold\n\n" + kEnd + "\n", ""},
        {kPrefix + " 11 -->\n" + kStart + "\n\nold\n\n" + kEnd + "\n\nMy paragraph.\n", "My paragraph."},
        {kPrefix + " 11 -->\nIntro by me\n" + kStart + "\nold\n" + kEnd + "\nAfter\n\n  indented\n",
         "Intro by me\n\n\nAfter\n\n  indented"},
        // Lines that carry a marker anywhere are dropped, so a merged file can be merged again.
        {kStart + "\nold\n" + kEnd + "\n\n" + kNotes + "\n\nKeep\nsee " + kNotes + " here\n" + kPrefix +
             " 3 -->\n",
         "Keep"},
        // Windows and old Mac line ends count as one break each.
        {kPrefix + " 11 -->\r\n" + kStart + "\r\n\r\nold\r\n\r\n" + kEnd + "\r\nLine one\r\n\r\nLine two\r\n",
         "Line one\n\nLine two"},
        {kStart + "\rold\r" + kEnd + "\rA\rB\r", "A\nB"},
        {kStart + kEnd, ""},
        {"no markers at all", std::nullopt},
        {kStart + "\nonly the start\n", std::nullopt},
        {"only the end\n" + kEnd, std::nullopt},
        {kEnd + "\n" + kStart + "\n", std::nullopt},              // end before start
        {kEnd + "\nx\n" + kStart + "\ny\n" + kEnd, std::nullopt}, // the first end marker counts
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Service::preservedNotes(row.content), row.expected) << row.content;
    }
}

TEST(MergedGuidanceContentTest, AddsNotesUnderOneUserNotesMarker) {
    const std::string fresh = Service::reviewWorkflowSkillTemplate();
    // Notes are set off from the template by exactly one blank line, so the expected texts start
    // from the template without its final line break. The assertion below makes sure that this was
    // the character cut off.
    const std::string trimmedFresh = fresh.substr(0, fresh.size() - 1);
    ASSERT_EQ(fresh.back(), '\n');

    struct Row {
        const char* name;
        std::string old;
        std::string expected;
    };
    // A file without markers is quoted byte for byte, so its "\r\n" survives inside the fence,
    // unlike in notes taken from around a block. Only an empty text counts as no old file; a
    // single space is already kept.
    const std::vector<Row> rows{
        {"nothing old", "", fresh},
        {"old markers without notes", kPrefix + " 11 -->\n" + kStart + "\n\nold\n\n" + kEnd + "\n", fresh},
        {"notes after the end marker", kPrefix + " 11 -->\n" + kStart + "\nold\n" + kEnd + "\n\nMine.\n",
         trimmedFresh + "\n\n" + kNotes + "\n\nMine.\n"},
        {"a file without markers is kept whole", "# My notes\r\n\r\nKeep this.\n",
         trimmedFresh + "\n\n" + kNotes +
             "\n\n## Preserved Local Guidance From Previous "
             ".zentik/skills/zentik-review-workflow/SKILL.md\n\n"
             "Zentik updated the managed guidance block and preserved the previous file below because it did "
             "not "
             "have merge markers yet.\n\n```markdown\n# My notes\r\n\r\nKeep this.\n\n```\n"},
        {"white space only is still a file without markers", " ",
         trimmedFresh + "\n\n" + kNotes +
             "\n\n## Preserved Local Guidance From Previous "
             ".zentik/skills/zentik-review-workflow/SKILL.md\n\n"
             "Zentik updated the managed guidance block and preserved the previous file below because it did "
             "not "
             "have merge markers yet.\n\n```markdown\n \n```\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            Service::mergedGuidanceContent(fresh, row.old, ".zentik/skills/zentik-review-workflow/SKILL.md"),
            row.expected)
            << row.name;
    }
}

// The first merge moves both notes below the end marker. The second finds them there as one piece,
// so it adds no further break between them. This needs a template with both markers: without them
// the second merge would quote the whole file.
TEST(MergedGuidanceContentTest, MergingItsOwnOutputAgainKeepsTheNotesOnce) {
    const std::string fresh = Service::agentsTemplate("Deck", "deck.zentik");
    const std::string old = kPrefix + " 11 -->\nIntro\n" + kStart + "\nold\n" + kEnd + "\nOutro\n";
    const std::string once = Service::mergedGuidanceContent(fresh, old, "AGENTS.md");
    const std::string twice = Service::mergedGuidanceContent(fresh, once, "AGENTS.md");
    EXPECT_EQ(twice, once);
    EXPECT_TRUE(once.ends_with("\n\n" + kNotes + "\n\nIntro\n\n\nOutro\n")) << once;
}

} // namespace
} // namespace zentik
