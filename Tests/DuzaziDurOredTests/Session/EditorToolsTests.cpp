/*
 * Pins down the editor's fixed tables: the nine tools with their texts, keys, groups and
 * behaviours, the tools each workspace mode offers, and the creation defaults of five tools. The
 * expected values are written out here and compared one by one, so a change to a table has to be
 * made in both places. Order counts as well as content, since tools are matched by position with
 * both the table and the enum's list of cases.
 */
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The expected row of one tool. Group and behaviour are kept as text, so comparing them also
// covers the raw names of those enums.
struct ToolGolden {
    EditorTool tool;
    std::string rawValue;
    std::string title;
    std::string systemImageName;
    std::string key;
    std::string group;
    std::string behavior;
    bool isPrimary;
};

// Raw value and title can differ: frame is shown as Container and pan as Hand. Frame is also the
// one tool here that is not primary.
const std::vector<ToolGolden> kToolGoldens = {
    {EditorTool::select, "select", "Select", "cursorarrow", "v", "selection", "persistentMode", true},
    {EditorTool::move, "move", "Move", "arrow.up.left.and.arrow.down.right", "m", "selection",
     "persistentMode", true},
    {EditorTool::frame, "frame", "Container", "rectangle.inset.filled", "f", "structure", "oneShotCreation",
     false},
    {EditorTool::rect, "rect", "Rectangle", "square", "r", "shape", "oneShotCreation", true},
    {EditorTool::ellipse, "ellipse", "Ellipse", "circle", "o", "shape", "oneShotCreation", true},
    {EditorTool::text, "text", "Text", "text.cursor", "t", "content", "oneShotCreation", true},
    {EditorTool::image, "image", "Image", "photo", "i", "content", "oneShotCreation", true},
    {EditorTool::comment, "comment", "Comment", "message", "c", "collaboration", "persistentMode", true},
    {EditorTool::pan, "pan", "Hand", "hand.raised", "h", "navigation", "persistentMode", true},
};

TEST(EditorToolsTest, TableHasTheNineToolsInOrderWithTheirTextsKeysGroupsAndBehaviours) {
    const std::vector<EditorToolDefinition>& table = toolDefinitions();
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(table.size(), kToolGoldens.size());
    for (std::size_t index = 0; index < kToolGoldens.size(); ++index) {
        const ToolGolden& golden = kToolGoldens[index];
        const EditorToolDefinition& row = table[index];
        SCOPED_TRACE(golden.rawValue);
        EXPECT_EQ(row.id, golden.tool);
        // Ties the order of the enum's cases to the order of the table.
        EXPECT_EQ(allCases<EditorTool>()[index], golden.tool);
        EXPECT_EQ(toText(golden.tool), golden.rawValue);
        // Together with the line above this makes a round trip: a raw value that is written can be
        // read back.
        EXPECT_EQ(fromText<EditorTool>(golden.rawValue), golden.tool);
        EXPECT_EQ(row.title, golden.title);
        EXPECT_EQ(row.systemImageName, golden.systemImageName);
        // Tool shortcuts are plain keys.
        EXPECT_EQ(row.shortcut, (EditorShortcut{golden.key, {}}));
        EXPECT_EQ(toText(row.group), golden.group);
        EXPECT_EQ(toText(row.behavior), golden.behavior);
        EXPECT_EQ(row.isPrimary, golden.isPrimary);
        // Only its presence is required for each row; the one of move is compared in full after
        // the loop.
        EXPECT_FALSE(row.designReference.empty());
        // Looking a tool up by its case must give the same row as walking the table.
        EXPECT_EQ(definition(golden.tool), row);
    }
    EXPECT_EQ(definition(EditorTool::move).designReference, "Direct canvas transform");
}

TEST(EditorToolsTest, NoToolBelongsToTheDrawingGroup) {
    // The order is that of the enum's cases, and drawing is listed because the case exists even
    // though no tool uses it.
    const std::vector<std::string> groups = {"selection", "structure",     "shape",     "drawing",
                                             "content",   "collaboration", "navigation"};
    ASSERT_EQ(allCases<EditorToolGroup>().size(), groups.size());
    for (std::size_t index = 0; index < groups.size(); ++index) {
        EXPECT_EQ(toText(allCases<EditorToolGroup>()[index]), groups[index]);
    }
    for (const EditorToolDefinition& row : toolDefinitions()) {
        EXPECT_NE(row.group, EditorToolGroup::drawing) << toText(row.id);
    }
}

TEST(EditorToolsTest, RawValuesAreTheExactCaseNames) {
    struct Row {
        std::string text;
        std::optional<EditorTool> tool;
    };
    // The near misses are titles such as Hand, other capitals, a trailing space and the empty
    // text. Each gives no tool, so parsing neither trims nor ignores case.
    const std::vector<Row> rows = {
        {"pan", EditorTool::pan},    {"frame", EditorTool::frame}, {"Hand", std::nullopt},
        {"Select", std::nullopt},    {"PAN", std::nullopt},        {"pan ", std::nullopt},
        {"Container", std::nullopt}, {"", std::nullopt},
    };
    for (const Row& row : rows) {
        // The quotes in the failure message make a trailing space visible.
        EXPECT_EQ(fromText<EditorTool>(row.text), row.tool) << '"' << row.text << '"';
    }
    EXPECT_EQ(fromText<EditorToolBehavior>("oneShotCreation"), EditorToolBehavior::oneShotCreation);
    EXPECT_EQ(fromText<EditorToolBehavior>("oneshotcreation"), std::nullopt);
    EXPECT_EQ(fromText<EditorShortcutModifier>("option"), EditorShortcutModifier::option);
    EXPECT_EQ(fromText<EditorShortcutModifier>("alt"), std::nullopt);
}

std::vector<std::string> titlesOf(const std::vector<EditorToolDefinition>& rows) {
    std::vector<std::string> titles;
    for (const EditorToolDefinition& row : rows) {
        titles.push_back(row.title);
    }
    return titles;
}

TEST(EditorToolsTest, EachModeOffersItsToolsInTableOrder) {
    // Compares whole rows, so design mode must offer the full table unchanged.
    EXPECT_EQ(toolDefinitions(EditorWorkspaceMode::design), toolDefinitions());
    // These stand at places 1, 8 and 9 of the table and keep that order when the rest is left out.
    const std::vector<std::string> reviewing = {"Select", "Comment", "Hand"};
    EXPECT_EQ(titlesOf(toolDefinitions(EditorWorkspaceMode::prototype)), reviewing);
    EXPECT_EQ(titlesOf(toolDefinitions(EditorWorkspaceMode::animate)), reviewing);
}

TEST(EditorToolsTest, ModesSupportTheirTools) {
    // Columns: design, prototype, animate.
    struct Row {
        EditorTool tool;
        bool design;
        bool prototype;
        bool animate;
    };
    // Select, comment and pan hold in all three modes, the other six in design alone. This must
    // agree with the lists that the test above expects for each mode.
    const std::vector<Row> rows = {
        {EditorTool::select, true, true, true},    {EditorTool::move, true, false, false},
        {EditorTool::frame, true, false, false},   {EditorTool::rect, true, false, false},
        {EditorTool::ellipse, true, false, false}, {EditorTool::text, true, false, false},
        {EditorTool::image, true, false, false},   {EditorTool::comment, true, true, true},
        {EditorTool::pan, true, true, true},
    };
    // Makes a newly added tool fail here until it has a row.
    ASSERT_EQ(rows.size(), allCases<EditorTool>().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(toText(row.tool));
        EXPECT_EQ(supports(EditorWorkspaceMode::design, row.tool), row.design);
        EXPECT_EQ(supports(EditorWorkspaceMode::prototype, row.tool), row.prototype);
        EXPECT_EQ(supports(EditorWorkspaceMode::animate, row.tool), row.animate);
    }
}

TEST(EditorToolsTest, CreationDefaultsHaveTheirPaintsAndSizes) {
    struct Row {
        std::string name;
        // Held by reference, so what the default functions return has to outlive the loop over the
        // rows.
        const EditorCreationOptions& options;
        std::optional<std::string> fill;
        std::optional<std::string> stroke;
        double cornerRadius;
    };
    // Frame is the only one with a stroke, ellipse the only one with corner radius 0, and image
    // the only one without a fill.
    const std::vector<Row> rows = {
        {"frame", EditorCreationOptions::defaultFrame(), "#FFFFFF", "#CBD5E1", 12},
        {"rectangle", EditorCreationOptions::defaultRectangle(), "#2563EB", std::nullopt, 12},
        {"ellipse", EditorCreationOptions::defaultEllipse(), "#38BDF8", std::nullopt, 0},
        {"text", EditorCreationOptions::defaultText(), "#0F172A", std::nullopt, 12},
        {"image", EditorCreationOptions::defaultImage(), std::nullopt, std::nullopt, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A missing text means no paint at all, an empty optional, and not a paint of some neutral
        // colour.
        const std::optional<Paint> fill =
            row.fill ? std::optional<Paint>(Paint::solid(ColorValue(*row.fill))) : std::nullopt;
        const std::optional<Paint> stroke =
            row.stroke ? std::optional<Paint>(Paint::solid(ColorValue(*row.stroke))) : std::nullopt;
        // The values absent from the table are the same for all five: 1, 32, 700 and the fit mode.
        // The text row, for example, expects fill #0F172A, no stroke and radius 12 beside them.
        EXPECT_EQ(row.options,
                  (EditorCreationOptions{fill, stroke, 1, row.cornerRadius, 32, 700, ImageContentMode::fit}));
    }
}

} // namespace
} // namespace zentik
