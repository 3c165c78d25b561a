/*
 * Translates Qt key codes and modifier flags into the terminal's own keys, modifiers and
 * characters. Keys are looked up in the keypad first, then the function keys, then a table, and a
 * key found in none of them gives no value. Characters held with a modifier take a separate route,
 * straight from the key code. Nothing is kept between calls but the constant table.
 */
#include "DesignUI/Panels/Terminal/TerminalKeyMap.hpp"

#include <unordered_map>

namespace zentik {

namespace {

std::optional<TerminalKey> keypadKeyOf(int qtKey) {
    static_assert(Qt::Key_9 - Qt::Key_0 == 9);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Needs keypad0 to keypad9 to stay consecutive in TerminalKey: Key_7 lies 7 past Key_0 and
        // gives keypad7.
        return static_cast<TerminalKey>(static_cast<int>(TerminalKey::keypad0) + (qtKey - Qt::Key_0));
    }
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return TerminalKey::keypadMultiply;
    case Qt::Key_Plus:
        return TerminalKey::keypadPlus;
    case Qt::Key_Comma:
        return TerminalKey::keypadComma;
    case Qt::Key_Minus:
        return TerminalKey::keypadMinus;
    case Qt::Key_Period:
        return TerminalKey::keypadPeriod;
    case Qt::Key_Slash:
        return TerminalKey::keypadDivide;
    case Qt::Key_Enter:
        return TerminalKey::keypadEnter;
    case Qt::Key_Equal:
        return TerminalKey::keypadEqual;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<TerminalKey> terminalKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Must come before the table, which would turn the keypad's Enter into the plain one. A keypad
    // key without a match here, such as Key_Home, falls through to the lookups below.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const std::optional<TerminalKey> key = keypadKeyOf(qtKey)) {
            return key;
        }
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return static_cast<TerminalKey>(static_cast<int>(TerminalKey::f1) + (qtKey - Qt::Key_F1));
    }
    static const std::unordered_map<int, TerminalKey> keys{
        {Qt::Key_Return, TerminalKey::enter},
        {Qt::Key_Enter, TerminalKey::enter},
        {Qt::Key_Tab, TerminalKey::tab},
        {Qt::Key_Backtab, TerminalKey::tab},
        {Qt::Key_Backspace, TerminalKey::backspace},
        {Qt::Key_Escape, TerminalKey::escape},
        {Qt::Key_Up, TerminalKey::up},
        {Qt::Key_Down, TerminalKey::down},
        {Qt::Key_Left, TerminalKey::left},
        {Qt::Key_Right, TerminalKey::right},
        {Qt::Key_Insert, TerminalKey::insert},
        {Qt::Key_Delete, TerminalKey::deleteForward},
        {Qt::Key_Home, TerminalKey::home},
        {Qt::Key_End, TerminalKey::end},
        {Qt::Key_PageUp, TerminalKey::pageUp},
        {Qt::Key_PageDown, TerminalKey::pageDown},
    };
    const auto found = keys.find(qtKey);
    if (found == keys.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Flags other than these three, such as Meta and Keypad, are dropped.
TerminalModifiers terminalModifiersOf(Qt::KeyboardModifiers modifiers) {
    TerminalModifiers result = TerminalModifiers::none;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        result = result | TerminalModifiers::shift;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        result = result | TerminalModifiers::alt;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        result = result | TerminalModifiers::control;
    }
    return result;
}

std::optional<char32_t> modifiedCharacterOf(int qtKey) {
    // Tested before the wider range below, which also holds the letters and would return them in
    // upper case: Key_C gives 'a' + 2, 'c'.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<char32_t>('a' + (qtKey - Qt::Key_A));
    }
    // Qt's codes in this range equal the ASCII values, so a cast is enough.
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
        return static_cast<char32_t>(qtKey);
    }
    return std::nullopt;
}

} // namespace zentik
