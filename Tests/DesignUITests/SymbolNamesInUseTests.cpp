#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Theme/SymbolIconTable.hpp"
#include "DuzaziDurOred/Session/EditorActions.hpp"
#include "DuzaziDurOred/Session/EditorTools.hpp"
#include "DuzaziDurOred/Session/EditorWorkspaceChrome.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentik {
namespace {

// The names the editor's vocabulary hands the menus and tool bars must all be drawable.
TEST(SymbolNamesInUseTests, EveryNameOfTheEditorVocabularyIsInTheTable) {
    for (const EditorActionDescriptor& action : EditorActionRegistry::descriptors()) {
        EXPECT_TRUE(findSymbolIcon(action.systemImageName))
            << "action " << toText(action.id) << ": " << action.systemImageName;
    }
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        EXPECT_TRUE(findSymbolIcon(systemImageName(mode))) << "mode " << toText(mode);
        for (const EditorToolDefinition& tool : toolDefinitions(mode)) {
            EXPECT_TRUE(findSymbolIcon(tool.systemImageName))
                << "tool " << toText(tool.id) << " in " << toText(mode) << ": " << tool.systemImageName;
        }
    }
}

TEST(SymbolNamesInUseTests, TheSymbolsTheCanvasDrawsAreInTheTable) {
    EXPECT_TRUE(findSymbolIcon(ImagePlaceholderLook::symbolName));
}

} // namespace
} // namespace zentik
