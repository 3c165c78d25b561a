#pragma once

#include <initializer_list>

namespace zentik {

// The modifier keys held during a gesture, as flags in one integer. The reducer only passes their changes
// on; the editor reads them from the gesture.
struct CanvasModifierKeys {
    unsigned rawValue = 0;

    static const CanvasModifierKeys shift;
    static const CanvasModifierKeys option;
    static const CanvasModifierKeys command;

    constexpr CanvasModifierKeys() noexcept = default;
    constexpr explicit CanvasModifierKeys(unsigned rawValue) noexcept : rawValue(rawValue) {}
    // The union of the members listed.
    constexpr CanvasModifierKeys(std::initializer_list<CanvasModifierKeys> members) noexcept {
        for (const CanvasModifierKeys member : members) {
            rawValue |= member.rawValue;
        }
    }

    constexpr CanvasModifierKeys unionWith(CanvasModifierKeys other) const noexcept {
        return CanvasModifierKeys(rawValue | other.rawValue);
    }
    constexpr CanvasModifierKeys intersection(CanvasModifierKeys other) const noexcept {
        return CanvasModifierKeys(rawValue & other.rawValue);
    }
    // The flags of this set that `other` lacks.
    constexpr CanvasModifierKeys subtracting(CanvasModifierKeys other) const noexcept {
        return CanvasModifierKeys(rawValue & ~other.rawValue);
    }
    // True when every flag of `member` is set.
    constexpr bool contains(CanvasModifierKeys member) const noexcept {
        return (rawValue & member.rawValue) == member.rawValue;
    }
    constexpr void insert(CanvasModifierKeys member) noexcept { rawValue |= member.rawValue; }
    constexpr void remove(CanvasModifierKeys member) noexcept { rawValue &= ~member.rawValue; }
    constexpr bool isSubset(CanvasModifierKeys other) const noexcept { return other.contains(*this); }
    constexpr bool isSuperset(CanvasModifierKeys other) const noexcept { return contains(other); }
    constexpr bool isEmpty() const noexcept { return rawValue == 0; }

    friend constexpr bool operator==(CanvasModifierKeys, CanvasModifierKeys) = default;
};

inline constexpr CanvasModifierKeys CanvasModifierKeys::shift(1u);
inline constexpr CanvasModifierKeys CanvasModifierKeys::option(2u);
inline constexpr CanvasModifierKeys CanvasModifierKeys::command(4u);

} // namespace zentik
