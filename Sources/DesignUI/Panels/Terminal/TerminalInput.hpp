#pragma once

#include <cstdint>

namespace zentik {

// Keys that are not characters. Characters, with or without modifiers, go through
// TerminalEngine::sendCharacter.
enum class TerminalKey {
    enter,
    tab,
    backspace,
    escape,
    up,
    down,
    left,
    right,
    insert,
    deleteForward,
    home,
    end,
    pageUp,
    pageDown,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    keypad0,
    keypad1,
    keypad2,
    keypad3,
    keypad4,
    keypad5,
    keypad6,
    keypad7,
    keypad8,
    keypad9,
    keypadMultiply,
    keypadPlus,
    keypadComma,
    keypadMinus,
    keypadPeriod,
    keypadDivide,
    keypadEnter,
    keypadEqual,
};

// Modifier keys held with a key, a character or a mouse event; combine with |.
enum class TerminalModifiers : std::uint8_t {
    none = 0,
    shift = 1,
    alt = 2,
    control = 4,
};

constexpr TerminalModifiers operator|(TerminalModifiers lhs, TerminalModifiers rhs) noexcept {
    return static_cast<TerminalModifiers>(static_cast<std::uint8_t>(lhs) | static_cast<std::uint8_t>(rhs));
}

// Mouse buttons as terminals number them: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
enum class TerminalMouseButton { left = 1, middle = 2, right = 3, wheelUp = 4, wheelDown = 5 };

// Which mouse events the running program asked for; with none the view keeps the mouse (selection,
// scrolling back).
enum class TerminalMouseReporting { none, clicks, drags, moves };

enum class TerminalCursorShape { block, underline, barLeft };

} // namespace zentik
