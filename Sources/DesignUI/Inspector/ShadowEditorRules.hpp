#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace zentik {

// The rules of the shadow row, over the one shadow its binding holds (none: no shadow). Every write is a
// whole shadow, built on the default shadow when there is none; nothing is clamped or checked.

// What switching the shadow on writes: black, 4 down, blurred 12, at 0.24.
StyleEffect defaultShadow();

// The number fields of a shadow.
enum class ShadowNumber { x, y, blur, opacity };

// The field's value; 0 without a shadow.
double shadowNumber(const std::optional<StyleEffect>& shadow, ShadowNumber field);
StyleEffect shadowWithNumber(const std::optional<StyleEffect>& shadow, ShadowNumber field, double value);

// The colour well's write: its colour text, or the colour kept when the well's colour has no text.
StyleEffect shadowWithColor(const std::optional<StyleEffect>& shadow, const std::optional<ColorValue>& color);
// The hex field's write: the text trimmed, blank included.
StyleEffect shadowWithHex(const std::optional<StyleEffect>& shadow, std::string_view text);

// The shadow a style shows: its first effect.
std::optional<StyleEffect> shownShadow(const std::vector<StyleEffect>& effects);
// The effects after the shadow row writes: every shadow removed, then `shadow` appended when there is one.
std::vector<StyleEffect> effectsWithShadow(const std::vector<StyleEffect>& effects,
                                           const std::optional<StyleEffect>& shadow);

} // namespace zentik
