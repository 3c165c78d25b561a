#pragma once

#include <string>
#include <string_view>

namespace zentik {

// A shortcut hint of the editor's vocabulary, written in the key signs of its design ("⌥⌘T"), spelled as a
// Linux desktop shows key combinations ("Ctrl+Alt+T"): the modifiers in the order Ctrl, Alt, Shift, Meta,
// each followed by "+", then the remaining keys as they are. Display text only; it binds no key.
std::string linuxShortcutHint(std::string_view hint);

} // namespace zentik
