#pragma once

#include "DuzaziDurOred/Session/State/EditorShortcut.hpp"

#include <QKeySequence>
#include <QList>

#include <optional>

namespace zentik {

// The key of a shortcut: "return" is Return, "delete" is Backspace, any other single character is that
// character's key; empty or longer texts have no key.
std::optional<Qt::Key> commandKeyEquivalent(const EditorShortcut& shortcut);

// The modifiers of a shortcut on the Linux desktop: command is Ctrl, option Alt, shift Shift, control Meta.
Qt::KeyboardModifiers eventModifiers(const EditorShortcut& shortcut);

// The key sequences a menu item binds for the shortcut; none when it has no key. "delete" also binds the
// forward Delete key, which most Linux keyboards label as the delete key.
QList<QKeySequence> keySequences(const EditorShortcut& shortcut);

} // namespace zentik
