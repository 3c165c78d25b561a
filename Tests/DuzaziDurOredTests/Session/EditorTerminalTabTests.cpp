/*
 * Checks that a terminal tab keeps its folder in standardized form, so different spellings of one
 * folder compare equal, while another folder or exit code makes tabs differ.
 */
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"

#include <gtest/gtest.h>

namespace zentik {
namespace {

TEST(EditorTerminalTabTest, StoresTheStandardizedFolder) {
    const EditorTerminalTab tab("terminal-1", "Terminal", "/w/a/sub/..", true);
    EXPECT_EQ(tab.cwdURL.native(), "/w/a");
    EXPECT_EQ(tab.lastExitCode, std::nullopt);
}

TEST(EditorTerminalTabTest, TabsForTheSameFolderCompareEqual) {
    const EditorTerminalTab direct("terminal-1", "Terminal", "/w/a", false, 0);
    EXPECT_EQ(direct, EditorTerminalTab("terminal-1", "Terminal", "/w/a/sub/..", false, 0));
    EXPECT_EQ(direct, EditorTerminalTab("terminal-1", "Terminal", "/w/./a/", false, 0));
    EXPECT_NE(direct, EditorTerminalTab("terminal-1", "Terminal", "/w/ab", false, 0));
    EXPECT_NE(direct, EditorTerminalTab("terminal-1", "Terminal", "/w/a", false, 1));
    // Having no exit code is distinct from having exit code 0.
    EXPECT_NE(direct, EditorTerminalTab("terminal-1", "Terminal", "/w/a", false));

    EditorTerminalTab assigned = direct;
    // Assigning the field directly must give an equal tab too, so equality cannot depend on the
    // constructor alone.
    assigned.cwdURL = "/w/a/sub/..";
    EXPECT_EQ(direct, assigned);
}

} // namespace
} // namespace zentik
