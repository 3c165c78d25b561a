/*
 * Checks the translation of Mac key signs into Linux shortcut text, on literal hints and on the
 * hints of the new work tab actions.
 */
#include "DesignUI/Panels/ShortcutHintText.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentik {
namespace {

// Command becomes Ctrl, Option Alt and Control Meta. The output order is fixed at Ctrl, Alt,
// Shift, Meta, however the signs are ordered.
TEST(ShortcutHintTextTests, SpellsTheDesignsKeySignsAsLinuxShowsThem) {
    const struct {
        std::string hint;
        std::string expected;
    } cases[] = {
        {"\u2318P", "Ctrl+P"},
        {"\u2325\u2318T", "Ctrl+Alt+T"},
        {"\u2303\u21E7\u2325\u2318K", "Ctrl+Alt+Shift+Meta+K"},
        {"\u21E7\u2318Z", "Ctrl+Shift+Z"},
        {"T", "T"},
        {"", ""},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(linuxShortcutHint(example.hint), example.expected) << example.hint;
    }
}

TEST(ShortcutHintTextTests, TheNewWorkTabHintsReadForLinux) {
    // The dereference requires this action to have a hint; review, below, has none.
    EXPECT_EQ(linuxShortcutHint(*shortcutHint(EditorNewWorkTabAction::openFile)), "Ctrl+P");
    EXPECT_EQ(linuxShortcutHint(*shortcutHint(EditorNewWorkTabAction::terminal)), "Ctrl+Alt+T");
    EXPECT_EQ(shortcutHint(EditorNewWorkTabAction::review), std::nullopt);
}

} // namespace
} // namespace zentik
