/*
 * Holds a hand-written table of the editor's actions against EditorActionRegistry and the text
 * conversions of the enum. The main test walks the table, the registry and allCases by the same
 * index, so all three have to agree in length and order. The other tests cover how shortcuts
 * compare, an icon shared with a tool, and text that must not be parsed.
 */
#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// One expected row, with its texts spelled out as strings so that they do not depend on the
// conversions under test. rawValue is the text that toText and fromText exchange; title is
// separate wording.
struct ActionGolden {
    EditorActionID action;
    std::string rawValue;
    std::string title;
    std::string systemImageName;
    std::string key;
    std::vector<std::string> modifiers;
};

// The row order is part of the expectation, since rows are matched by index. An action added to
// the enum needs its row at the same place here, or the size checks fail.
const std::vector<ActionGolden> kActionGoldens = {
    {EditorActionID::undo, "undo", "Undo", "arrow.counterclockwise", "z", {"command"}},
    {EditorActionID::redo, "redo", "Redo", "arrow.clockwise", "z", {"command", "shift"}},
    {EditorActionID::deleteSelection, "deleteSelection", "Delete", "trash", "delete", {}},
    {EditorActionID::showExamples, "showExamples", "Examples", "square.grid.2x2", "o", {"command", "shift"}},
    {EditorActionID::preview, "preview", "Preview", "play.fill", "return", {"command"}},
    {EditorActionID::present,
     "present",
     "Present",
     "rectangle.inset.filled.and.person.filled",
     "p",
     {"command", "shift"}},
    {EditorActionID::previousPage, "previousPage", "Previous Page", "chevron.left", "[", {"command"}},
    {EditorActionID::nextPage, "nextPage", "Next Page", "chevron.right", "]", {"command"}},
    {EditorActionID::toggleLeftSidebar,
     "toggleLeftSidebar",
     "Toggle Sidebar",
     "sidebar.left",
     "1",
     {"command", "option"}},
    {EditorActionID::toggleInspector,
     "toggleInspector",
     "Toggle Inspector",
     "sidebar.right",
     "2",
     {"command", "option"}},
    {EditorActionID::zoomOut, "zoomOut", "Zoom Out", "minus.magnifyingglass", "-", {"command"}},
    {EditorActionID::zoomIn, "zoomIn", "Zoom In", "plus.magnifyingglass", "=", {"command"}},
    {EditorActionID::zoomToFit,
     "zoomToFit",
     "Zoom to Fit",
     "arrow.up.left.and.arrow.down.right",
     "0",
     {"command"}},
    {EditorActionID::zoomToActualSize,
     "zoomToActualSize",
     "Actual Size",
     "1.magnifyingglass",
     "1",
     {"command"}},
};

// Keeps the stored order, so comparing with a golden row also checks that command comes before
// shift or option.
std::vector<std::string> modifierTexts(const EditorShortcut& shortcut) {
    std::vector<std::string> texts;
    for (EditorShortcutModifier modifier : shortcut.modifiers) {
        texts.emplace_back(toText(modifier));
    }
    return texts;
}

TEST(EditorActionsTest, RegistryHasTheFourteenActionsInOrderWithTheirTextsAndShortcuts) {
    const std::vector<EditorActionDescriptor>& registry = EditorActionRegistry::descriptors();
    // Both sizes are asserted first because the loop uses one index for all three lists, and a
    // shorter list would be read past its end.
    ASSERT_EQ(registry.size(), kActionGoldens.size());
    ASSERT_EQ(allCases<EditorActionID>().size(), kActionGoldens.size());
    for (std::size_t index = 0; index < kActionGoldens.size(); ++index) {
        const ActionGolden& golden = kActionGoldens[index];
        const EditorActionDescriptor& row = registry[index];
        SCOPED_TRACE(golden.rawValue);
        EXPECT_EQ(allCases<EditorActionID>()[index], golden.action);
        EXPECT_EQ(row.id, golden.action);
        // Both directions are checked, so the text must also lead back to the same case.
        EXPECT_EQ(toText(golden.action), golden.rawValue);
        EXPECT_EQ(fromText<EditorActionID>(golden.rawValue), golden.action);
        EXPECT_EQ(row.title, golden.title);
        EXPECT_EQ(row.systemImageName, golden.systemImageName);
        // The shortcut is optional and is dereferenced next, so a missing one has to end the test
        // here.
        ASSERT_TRUE(row.shortcut.has_value());
        EXPECT_EQ(row.shortcut->key, golden.key);
        EXPECT_EQ(modifierTexts(*row.shortcut), golden.modifiers);
        // Lookup by id returns an optional; comparing it with the row fails for a missing
        // descriptor as well as for a different one.
        EXPECT_EQ(EditorActionRegistry::descriptor(golden.action), row);
    }
}

TEST(EditorActionsTest, UndoAndRedoShareTheirKeyAndDifferOnlyByModifiers) {
    const std::optional<EditorActionDescriptor> undo = EditorActionRegistry::descriptor(EditorActionID::undo);
    const std::optional<EditorActionDescriptor> redo = EditorActionRegistry::descriptor(EditorActionID::redo);
    // The lookups come before the shortcuts inside them, and the short-circuit of && keeps an
    // empty descriptor from being dereferenced.
    ASSERT_TRUE(undo && redo && undo->shortcut && redo->shortcut);
    EXPECT_EQ(undo->shortcut->key, "z");
    EXPECT_EQ(redo->shortcut->key, "z");
    // The keys are equal, so the difference has to come from the modifiers: command against
    // command with shift.
    EXPECT_NE(*undo->shortcut, *redo->shortcut);
}

TEST(EditorActionsTest, ShortcutsCompareTheirModifiersInOrder) {
    using Modifier = EditorShortcutModifier;
    const EditorShortcut commandShift{"z", {Modifier::command, Modifier::shift}};
    EXPECT_EQ(commandShift, (EditorShortcut{"z", {Modifier::command, Modifier::shift}}));
    // The same two modifiers in reverse make a different shortcut, as do a shorter list and a key
    // that differs in case.
    EXPECT_NE(commandShift, (EditorShortcut{"z", {Modifier::shift, Modifier::command}}));
    EXPECT_NE(commandShift, (EditorShortcut{"z", {Modifier::command}}));
    EXPECT_NE(commandShift, (EditorShortcut{"Z", {Modifier::command, Modifier::shift}}));
}

TEST(EditorActionsTest, ZoomToFitSharesTheMoveToolsIcon) {
    // With the golden table, this also fixes the move tool's icon as
    // arrow.up.left.and.arrow.down.right.
    EXPECT_EQ(EditorActionRegistry::descriptor(EditorActionID::zoomToFit)->systemImageName,
              definition(EditorTool::move).systemImageName);
}

TEST(EditorActionsTest, RawValuesAreTheExactCaseNames) {
    // A title is not a raw value: Toggle Sidebar belongs to toggleLeftSidebar. The next line
    // differs from a valid name by its capital letter alone.
    EXPECT_EQ(fromText<EditorActionID>("Toggle Sidebar"), std::nullopt);
    EXPECT_EQ(fromText<EditorActionID>("Undo"), std::nullopt);
    EXPECT_EQ(fromText<EditorActionID>("toggleLeftSidebar"), EditorActionID::toggleLeftSidebar);

    // Matched by index as well, so the order of the enum's cases is checked along with their
    // texts.
    const std::vector<std::string> layerOrders = {"bringToFront", "bringForward", "sendBackward",
                                                  "sendToBack"};
    ASSERT_EQ(allCases<LayerOrderAction>().size(), layerOrders.size());
    for (std::size_t index = 0; index < layerOrders.size(); ++index) {
        EXPECT_EQ(toText(allCases<LayerOrderAction>()[index]), layerOrders[index]);
        EXPECT_EQ(fromText<LayerOrderAction>(layerOrders[index]), allCases<LayerOrderAction>()[index]);
    }
    EXPECT_EQ(fromText<LayerOrderAction>("BringToFront"), std::nullopt);
}

} // namespace
} // namespace zentik
