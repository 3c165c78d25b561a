#pragma once

#include "DesignUI/Panels/Terminal/TerminalInput.hpp"

#include <Qt>

#include <optional>

namespace zentik {

// The terminal key for a Qt key that is not a character; keypad keys only with Qt::KeypadModifier.
std::optional<TerminalKey> terminalKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

TerminalModifiers terminalModifiersOf(Qt::KeyboardModifiers modifiers);

// The character a key with Ctrl or Alt stands for (the lower-case letter for a letter key), none for a key
// that has no character.
std::optional<char32_t> modifiedCharacterOf(int qtKey);

} // namespace zentik
