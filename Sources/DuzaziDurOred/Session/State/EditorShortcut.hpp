#pragma once

#include "Platform/EnumText.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Modifier keys as the editor's tables name them; the desktop maps command and option to its own keys.
enum class EditorShortcutModifier { command, shift, option, control };

template <> struct EnumTexts<EditorShortcutModifier> {
    static constexpr std::array<std::string_view, 4> texts{"command", "shift", "option", "control"};
};

// A keyboard shortcut of a tool or an action. `key` is one character, or the word "delete" or "return".
// The modifiers are compared in order: [command, shift] is another shortcut than [shift, command].
struct EditorShortcut {
    std::string key;
    std::vector<EditorShortcutModifier> modifiers;

    friend bool operator==(const EditorShortcut&, const EditorShortcut&) = default;
};

} // namespace zentik
