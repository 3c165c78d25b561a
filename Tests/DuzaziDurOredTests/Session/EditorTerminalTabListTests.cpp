/*
 * Checks a list of terminal tabs whose operations return a new list and leave the old one as it
 * was. nextTab makes a record numbered by the current count, adding appends it and makes it
 * active, and focusing, renaming and closing find records by id. The tests cover numbering, ids
 * that are not listed, which record takes over after a close, and an active id that matches no
 * record.
 */
#include "DuzaziDurOred/Session/State/EditorTerminalTabList.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

std::vector<std::string> titlesOf(const EditorTerminalTabList& list) {
    std::vector<std::string> titles;
    for (const EditorTerminalTab& tab : list.tabs) {
        titles.push_back(tab.title);
    }
    return titles;
}

// Lets the table rows hold plain strings; an absent text stays an absent id.
std::optional<CanonicalText> idOrNone(const std::optional<std::string>& text) {
    return text ? std::optional<CanonicalText>(CanonicalText(*text)) : std::nullopt;
}

// Three records added one after another in /w; the last one active.
EditorTerminalTabList threeTabs() {
    EditorTerminalTabList list;
    for (const char* uuid : {"A", "B", "C"}) {
        // The result must be assigned back, or the next round would count from an empty list and
        // number its record 1 again.
        list = list.adding(list.nextTab("/w", uuid));
    }
    return list;
}

TEST(EditorTerminalTabListTest, NewRecordsAreNumberedByTheirPlaceAndBecomeActive) {
    const EditorTerminalTabList list = threeTabs();
    // The first title carries no number although its id does: Terminal belongs to terminal-1-A.
    EXPECT_EQ(titlesOf(list), (std::vector<std::string>{"Terminal", "Terminal 2", "Terminal 3"}));
    EXPECT_EQ(list.tabs[1].id, CanonicalText("terminal-2-B"));
    EXPECT_EQ(list.tabs[1].cwdURL.native(), "/w");
    EXPECT_FALSE(list.tabs[1].isProcessRunning);
    EXPECT_EQ(list.activeId, CanonicalText("terminal-3-C"));
    EXPECT_TRUE(list.hasActiveTab());

    // The number follows the count, so a closed record's number can come back.
    EXPECT_EQ(list.closing(CanonicalText("terminal-1-A")).nextTab("/w", "D").title, "Terminal 3");
}

TEST(EditorTerminalTabListTest, FocusingAndRenamingTouchOnlyListedRecords) {
    const EditorTerminalTabList list = threeTabs();
    EXPECT_EQ(list.focusing(CanonicalText("terminal-1-A")).activeId, CanonicalText("terminal-1-A"));
    EXPECT_EQ(list.focusing(CanonicalText("terminal-9")), list);

    // The spaces and line break around the name are trimmed; a name with nothing left after that,
    // as in the next check, renames nothing.
    EXPECT_EQ(titlesOf(list.renaming(CanonicalText("terminal-2-B"), "  build \n")),
              (std::vector<std::string>{"Terminal", "build", "Terminal 3"}));
    EXPECT_EQ(list.renaming(CanonicalText("terminal-2-B"), " \t "), list);
    EXPECT_EQ(list.renaming(CanonicalText("terminal-9"), "build"), list);
}

TEST(EditorTerminalTabListTest, ClosingTheActiveRecordActivatesTheLastRemaining) {
    struct Row {
        const char* name;
        std::optional<std::string> active;
        const char* closed;
        std::optional<std::string> expectedActive;
    };
    // Closing the active A activates C and not its neighbour B. A dangling active id is kept,
    // because the closed record was not the active one.
    const Row rows[] = {
        {"the active last record", "terminal-3-C", "terminal-3-C", "terminal-2-B"},
        {"the active first record", "terminal-1-A", "terminal-1-A", "terminal-3-C"},
        {"another record", "terminal-1-A", "terminal-2-B", "terminal-1-A"},
        {"an unknown id", "terminal-1-A", "terminal-9", "terminal-1-A"},
        {"with a dangling active id", "terminal-gone", "terminal-2-B", "terminal-gone"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorTerminalTabList list = threeTabs();
        // Set directly, because focusing would ignore the unlisted id of the last row.
        list.activeId = idOrNone(row.active);
        const EditorTerminalTabList closed = list.closing(CanonicalText(row.closed));
        EXPECT_EQ(closed.activeId, idOrNone(row.expectedActive));
        EXPECT_FALSE(closed.contains(CanonicalText(row.closed)));
    }

    EditorTerminalTabList one;
    one = one.adding(one.nextTab("/w", "A"));
    // With no record left to take over, the active id becomes empty.
    const EditorTerminalTabList none = one.closing(CanonicalText("terminal-1-A"));
    EXPECT_TRUE(none.tabs.empty());
    EXPECT_EQ(none.activeId, std::nullopt);
    EXPECT_FALSE(none.hasActiveTab());
}

TEST(EditorTerminalTabListTest, ADanglingActiveIdIsNoActiveRecord) {
    EditorTerminalTabList list = threeTabs();
    list.activeId = CanonicalText("terminal-gone");
    EXPECT_FALSE(list.hasActiveTab());
    EXPECT_TRUE(list.contains(CanonicalText("terminal-1-A")));
}

} // namespace
} // namespace zentik
