/*
 * Checks how a shortcut, given as a key name and a list of modifiers, becomes Qt key sequences, a
 * single key and modifier flags. Sequences are compared as portable text, which does not change
 * with the platform or the language.
 */
#include "DesignUI/Controls/EditorShortcutKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using Modifier = EditorShortcutModifier;

struct ShortcutRow {
    EditorShortcut shortcut;
    std::vector<std::string> sequences;
};

std::vector<std::string> portableTexts(const QList<QKeySequence>& sequences) {
    std::vector<std::string> texts;
    for (const QKeySequence& sequence : sequences) {
        texts.push_back(sequence.toString(QKeySequence::PortableText).toStdString());
    }
    return texts;
}

TEST(EditorShortcutKeysTests, ShortcutsMapToLinuxKeySequences) {
    // command becomes Ctrl, option Alt and control Meta, and a repeated modifier counts once.
    // "delete" gives two sequences. Key names are case sensitive, so "Return" gives none, just as
    // "ab" and an empty key do.
    const ShortcutRow rows[] = {
        {{"z", {Modifier::command}}, {"Ctrl+Z"}},
        {{"z", {Modifier::command, Modifier::shift}}, {"Ctrl+Shift+Z"}},
        {{"return", {Modifier::command}}, {"Ctrl+Return"}},
        {{"delete", {}}, {"Backspace", "Del"}},
        {{"1", {Modifier::command, Modifier::option}}, {"Ctrl+Alt+1"}},
        {{"[", {Modifier::command}}, {"Ctrl+["}},
        {{"r", {}}, {"R"}},
        {{"p", {Modifier::control}}, {"Meta+P"}},
        {{"z", {Modifier::command, Modifier::shift, Modifier::command, Modifier::shift}}, {"Ctrl+Shift+Z"}},
        {{"ab", {Modifier::command}}, {}},
        {{"", {Modifier::command}}, {}},
        {{"Return", {}}, {}},
    };
    for (const ShortcutRow& row : rows) {
        SCOPED_TRACE("key \"" + row.shortcut.key + "\"");
        EXPECT_EQ(portableTexts(keySequences(row.shortcut)), row.sequences);
    }
}

TEST(EditorShortcutKeysTests, KeyAndModifiersOfAShortcut) {
    EXPECT_EQ(commandKeyEquivalent({"return", {}}), Qt::Key_Return);
    // There is room for one key only, so "delete" answers with the first of its two sequences.
    EXPECT_EQ(commandKeyEquivalent({"delete", {}}), Qt::Key_Backspace);
    EXPECT_EQ(commandKeyEquivalent({"v", {}}), Qt::Key_V);
    EXPECT_EQ(commandKeyEquivalent({"ab", {}}), std::nullopt);
    EXPECT_EQ(eventModifiers({"v", {Modifier::option, Modifier::control, Modifier::option}}),
              Qt::AltModifier | Qt::MetaModifier);
    EXPECT_EQ(eventModifiers({"v", {}}), Qt::NoModifier);
}

} // namespace
} // namespace zentik
