/*
 * Translates the editor's shortcut descriptions into Qt key sequences. keySequences() combines the
 * key and the modifiers, which are worked out separately, and a shortcut without a usable key ends
 * as an empty list.
 */
#include "DesignUI/Controls/EditorShortcutKeys.hpp"

#include <QString>

namespace zentik {

std::optional<Qt::Key> commandKeyEquivalent(const EditorShortcut& shortcut) {
    if (shortcut.key == "return") {
        return Qt::Key_Return;
    }
    if (shortcut.key == "delete") {
        return Qt::Key_Backspace;
    }
    const QString text = QString::fromStdString(shortcut.key);
    // The size counts UTF-16 units, so a character that needs a surrogate pair has size 2 and gets
    // no key.
    if (text.size() != 1) {
        return std::nullopt;
    }
    // Qt names a character's key by the upper-case form of the character.
    return static_cast<Qt::Key>(text.at(0).toUpper().unicode());
}

Qt::KeyboardModifiers eventModifiers(const EditorShortcut& shortcut) {
    // Starts with no modifiers; a repeated modifier changes nothing, since the flags are joined
    // with OR.
    Qt::KeyboardModifiers modifiers;
    for (const EditorShortcutModifier modifier : shortcut.modifiers) {
        switch (modifier) {
        case EditorShortcutModifier::command:
            modifiers |= Qt::ControlModifier;
            break;
        case EditorShortcutModifier::shift:
            modifiers |= Qt::ShiftModifier;
            break;
        case EditorShortcutModifier::option:
            modifiers |= Qt::AltModifier;
            break;
        case EditorShortcutModifier::control:
            modifiers |= Qt::MetaModifier;
            break;
        }
    }
    return modifiers;
}

QList<QKeySequence> keySequences(const EditorShortcut& shortcut) {
    const std::optional<Qt::Key> key = commandKeyEquivalent(shortcut);
    if (!key) {
        return {};
    }
    const Qt::KeyboardModifiers modifiers = eventModifiers(shortcut);
    // Command with "s" gives Ctrl+S alone. Command with "delete" gives Ctrl+Backspace first and
    // then Ctrl+Delete; the order matters because QAction treats the first sequence as the primary
    // one.
    QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, *key))};
    if (*key == Qt::Key_Backspace) {
        sequences.append(QKeySequence(QKeyCombination(modifiers, Qt::Key_Delete)));
    }
    return sequences;
}

} // namespace zentik
