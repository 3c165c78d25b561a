#pragma once

#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// The arithmetic every layout rule shares. Terms are evaluated in the order the rules give them (the build
// forbids fused multiply-add), so results are the same on every machine.

// "Clamped at 0": negative values and NaN become 0. std::max(x, 0.0) would let a NaN through.
constexpr double clampedAtZero(double value) noexcept {
    return value > 0 ? value : 0.0;
}

// One step of a running maximum: a later value replaces the current one only when it is greater, so the first
// of equal values stays, and a NaN never replaces a number (a NaN that came first stays).
constexpr double keepLarger(double current, double candidate) noexcept {
    return candidate > current ? candidate : current;
}

// The space inside `padding`: (outer - near edge) - far edge on each axis, clamped at 0.
constexpr Size innerSize(Size outer, const Insets& padding) noexcept {
    return {clampedAtZero(outer.width - padding.leading - padding.trailing),
            clampedAtZero(outer.height - padding.top - padding.bottom)};
}

} // namespace zentik
