/*
 * Guards against symbols that would have no icon: names used across the editor are looked up in
 * the symbol table, and a name without an entry fails. Some names come from the editor's own
 * registries and tables, so new rows there are covered without touching these tests. Others are
 * listed by hand and must be kept in step with the panels that show them.
 */
#include "DesignUI/Canvas/CommentPinLook.hpp"
#include "DesignUI/Canvas/ImageCropHandleOverlay.hpp"
#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Theme/SymbolIconTable.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zentik {
namespace {

// The names the editor's vocabulary hands the menus and tool bars must all be drawable.
TEST(SymbolNamesInUseTests, EveryNameOfTheEditorVocabularyIsInTheTable) {
    // The message carries the action's id as well as the symbol, because several actions may share
    // one symbol name.
    for (const EditorActionDescriptor& action : EditorActionRegistry::descriptors()) {
        EXPECT_TRUE(findSymbolIcon(action.systemImageName))
            << "action " << toText(action.id) << ": " << action.systemImageName;
    }
    // A mode has a symbol of its own, and its tools are looked up per mode, so a tool offered in
    // just one mode is still reached.
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        EXPECT_TRUE(findSymbolIcon(systemImageName(mode))) << "mode " << toText(mode);
        for (const EditorToolDefinition& tool : toolDefinitions(mode)) {
            EXPECT_TRUE(findSymbolIcon(tool.systemImageName))
                << "tool " << toText(tool.id) << " in " << toText(mode) << ": " << tool.systemImageName;
        }
    }
}

TEST(SymbolNamesInUseTests, TheWorkPanelsTabsAndNewTabActionsAreInTheTable) {
    // Walks the vocabulary's table directly, so a newly added tab is checked as soon as it has a
    // row.
    for (const auto& row : editor_vocabulary::workPanelTabTable) {
        EXPECT_TRUE(findSymbolIcon(row.systemImageName)) << "work tab " << row.rawValue;
    }
    // The same check for the new tab actions, including those without a shortcut hint.
    for (const auto& row : editor_vocabulary::newWorkTabActionTable) {
        EXPECT_TRUE(findSymbolIcon(row.systemImageName)) << "new work tab action " << row.rawValue;
    }
}

// Every symbol the side panels and the inspector show, by their design's names.
TEST(SymbolNamesInUseTests, TheSidePanelsAndInspectorSymbolsAreInTheTable) {
    // Kept by hand: a symbol newly shown in a panel is checked here only once its name is added.
    // Names ending in ".fill" are looked up as written, so finding the plain name is not enough.
    const std::string_view names[] = {
        "align.horizontal.center",
        "align.horizontal.left",
        "align.horizontal.right",
        "align.vertical.bottom",
        "align.vertical.center",
        "align.vertical.top",
        "arrow.down",
        "arrow.down.right",
        "arrow.left.and.right",
        "arrow.right",
        "arrow.triangle.branch",
        "arrow.up.and.down",
        "arrow.up.left.and.arrow.down.right",
        "arrow.up.right",
        "backward.end.fill",
        "bubble.left.and.text.bubble.right",
        "capsule",
        "chevron.down",
        "chevron.right",
        "chevron.up",
        "circle",
        "circle.dashed",
        "circle.fill",
        "circle.lefthalf.filled",
        "cursorarrow",
        "diamond",
        "doc",
        "doc.on.doc",
        "doc.text",
        "doc.text.magnifyingglass",
        "exclamationmark.triangle.fill",
        "eye",
        "eye.slash",
        "folder",
        "line.3.horizontal",
        "link.badge.minus",
        "lock.fill",
        "lock.open",
        "magnifyingglass",
        "minus",
        "pause.fill",
        "photo",
        "photo.badge.plus",
        "play.fill",
        "plus",
        "plus.square.on.square",
        "rectangle.on.rectangle",
        "rectangle.split.1x2.fill",
        "rectangle.split.3x1.fill",
        "scribble.variable",
        "slider.horizontal.3",
        "sparkles",
        "square",
        "square.dashed",
        "square.stack",
        "square.stack.3d.up",
        "terminal",
        "text.cursor",
        "trash",
        "trash.fill",
        "triangle.fill",
        "xmark",
        "xmark.circle",
        "xmark.circle.fill",
    };
    for (const std::string_view name : names) {
        // EXPECT rather than ASSERT, so one run reports every missing name instead of stopping at
        // the first.
        EXPECT_TRUE(findSymbolIcon(name)) << name;
    }
}

TEST(SymbolNamesInUseTests, TheSymbolsTheCanvasDrawsAreInTheTable) {
    // Both names come from the constants of the canvas looks, so renaming a symbol there is
    // checked here without an edit.
    EXPECT_TRUE(findSymbolIcon(ImagePlaceholderLook::symbolName));
    EXPECT_TRUE(findSymbolIcon(ImageCropHandleOverlay::knobSymbol));
}

TEST(SymbolNamesInUseTests, TheCommentPinsAndThreadSymbolsAreInTheTable) {
    // The draft pin has no status yet, so its symbol is a constant apart from the per-status
    // lookup.
    EXPECT_TRUE(findSymbolIcon(commentDraftSymbol));
    // The statuses are spelled out, so a new status has to be added to this list to be checked.
    for (const CommentStatus status :
         {CommentStatus::open, CommentStatus::addressed, CommentStatus::resolved}) {
        EXPECT_TRUE(findSymbolIcon(commentStatusSymbol(status))) << toText(status);
    }
    // Both forms are literals here, so they must follow by hand if the threads change their
    // symbols.
    EXPECT_TRUE(findSymbolIcon("trash"));
    EXPECT_TRUE(findSymbolIcon("trash.fill"));
}

} // namespace
} // namespace zentik
