/*
 * Fixes the texts, icons and tool lists that the editor's chrome shows for its modes, themes,
 * tabs, actions and panels. A shared template checks the raw values of an enum against a list in
 * declaration order, and the tests then compare titles and other lookups with literal tables. The
 * lookups are free functions overloaded on the enum type, so the same call serves modes, tabs and
 * actions. The tests keep no state between them.
 */
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The raw values of every case in declaration order; each reads back, and a title-cased one does not.
template <class E> void expectRawValues(const std::vector<std::string>& rawValues) {
    // This assertion leaves just the helper, not the calling test, which goes on with its own
    // checks. It also guards the indexing below, since both lists are read with the same index.
    ASSERT_EQ(allCases<E>().size(), rawValues.size());
    for (std::size_t index = 0; index < rawValues.size(); ++index) {
        const E value = allCases<E>()[index];
        EXPECT_EQ(toText(value), rawValues[index]);
        EXPECT_EQ(fromText<E>(rawValues[index]), value);
        std::string capitalised = rawValues[index];
        // Shifts an ASCII lower-case letter to upper case, so "openFile" becomes "OpenFile". The
        // raw value must be non-empty and start with a letter from a to z, or the result is not a
        // capitalised text.
        capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
        // Proves that reading is case-sensitive, so a title such as "Design" cannot stand in for
        // the raw value "design".
        EXPECT_EQ(fromText<E>(capitalised), std::nullopt) << capitalised;
    }
}

TEST(EditorWorkspaceChromeTest, ModesHaveTitlesIconsAndTools) {
    expectRawValues<EditorWorkspaceMode>({"design", "prototype", "animate"});
    struct Row {
        EditorWorkspaceMode mode;
        std::string title;
        std::string systemImageName;
        std::vector<EditorTool> tools;
    };
    // The order inside each tool list counts, because the lists are compared as vectors. Design
    // mode offers nine tools, while the other two share the same three: select, comment and pan.
    const std::vector<Row> rows = {
        {EditorWorkspaceMode::design,
         "Design",
         "square.stack",
         {EditorTool::select, EditorTool::move, EditorTool::frame, EditorTool::rect, EditorTool::ellipse,
          EditorTool::text, EditorTool::image, EditorTool::comment, EditorTool::pan}},
        {EditorWorkspaceMode::prototype,
         "Prototype",
         "arrow.triangle.branch",
         {EditorTool::select, EditorTool::comment, EditorTool::pan}},
        {EditorWorkspaceMode::animate,
         "Animate",
         "play.square",
         {EditorTool::select, EditorTool::comment, EditorTool::pan}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(title(row.mode), row.title);
        EXPECT_EQ(systemImageName(row.mode), row.systemImageName);
        const std::span<const EditorTool> tools = supportedTools(row.mode);
        // A span has no equality operator, so its elements are copied into a vector, which can be
        // compared and printed on failure.
        EXPECT_EQ(std::vector<EditorTool>(tools.begin(), tools.end()), row.tools);
    }
}

TEST(EditorWorkspaceChromeTest, ThemesAndProjectTabsHaveTitles) {
    expectRawValues<EditorThemePreference>({"system", "light", "dark", "custom"});
    EXPECT_EQ(title(EditorThemePreference::system), "System");
    EXPECT_EQ(title(EditorThemePreference::light), "Light");
    EXPECT_EQ(title(EditorThemePreference::dark), "Dark");
    EXPECT_EQ(title(EditorThemePreference::custom), "Custom");

    expectRawValues<EditorProjectPanelTab>({"files", "layers"});
    EXPECT_EQ(title(EditorProjectPanelTab::files), "Files");
    EXPECT_EQ(title(EditorProjectPanelTab::layers), "Layers");
}

TEST(EditorWorkspaceChromeTest, WorkTabsHaveTitlesAndIcons) {
    // Work tabs and workspace modes both have a case with the raw value "design". The template
    // argument decides which enum the text is read as.
    expectRawValues<EditorWorkPanelTab>({"design", "review", "terminal"});
    struct Row {
        EditorWorkPanelTab tab;
        std::string title;
        std::string systemImageName;
    };
    const std::vector<Row> rows = {
        {EditorWorkPanelTab::design, "Design", "slider.horizontal.3"},
        {EditorWorkPanelTab::review, "Review", "bubble.left.and.text.bubble.right"},
        {EditorWorkPanelTab::terminal, "Terminal", "terminal"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(title(row.tab), row.title);
        EXPECT_EQ(systemImageName(row.tab), row.systemImageName);
    }
}

TEST(EditorWorkspaceChromeTest, NewTabActionsHaveHintsAndOnlyTheTerminalNeedsAWorkspace) {
    expectRawValues<EditorNewWorkTabAction>({"openFile", "review", "terminal"});
    struct Row {
        EditorNewWorkTabAction action;
        std::string title;
        std::string systemImageName;
        std::optional<std::string> shortcutHint;
        bool requiresWorkspace;
    };
    // The hint bytes are written as hex escapes, which run on until a character that is not a hex
    // digit. P and T end them correctly, but a shortcut letter from A to F placed directly after
    // an escape would be taken into it.
    const std::vector<Row> rows = {
        // U+2318 PLACE OF INTEREST SIGN and U+2325 OPTION KEY in UTF-8.
        {EditorNewWorkTabAction::openFile, "Open file", "doc.text.magnifyingglass", "\xE2\x8C\x98P", false},
        {EditorNewWorkTabAction::review, "Review", "bubble.left.and.text.bubble.right", std::nullopt, false},
        {EditorNewWorkTabAction::terminal, "Terminal", "terminal", "\xE2\x8C\xA5\xE2\x8C\x98T", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(title(row.action), row.title);
        EXPECT_EQ(systemImageName(row.action), row.systemImageName);
        const std::optional<std::string_view> hint = shortcutHint(row.action);
        // The lookup returns an optional view and the row holds an optional string. The conversion
        // keeps the absent case absent, so the review action's missing hint is not confused with
        // an empty one.
        EXPECT_EQ(hint ? std::optional<std::string>(std::string(*hint)) : std::nullopt, row.shortcutHint);
        EXPECT_EQ(requiresWorkspace(row.action), row.requiresWorkspace);
    }
}

TEST(EditorWorkspaceChromeTest, AreasAndPanelsAreNamedByTheirCases) {
    // These two enums are checked by raw value alone, and their multi-word names also show that
    // just the first letter is lower case.
    expectRawValues<EditorWorkspaceArea>({"projectPanel", "editorStage", "workPanel"});
    expectRawValues<EditorChromePanel>({"leftSidebar", "inspector"});
}

} // namespace
} // namespace zentik
