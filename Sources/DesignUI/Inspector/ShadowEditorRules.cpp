/*
 * Computes the values behind the shadow controls as plain functions that leave their inputs
 * unchanged. The `shadowWith...` functions copy the given shadow, or the default one when there is
 * none, change one part and return the whole copy. `shownShadow` and `effectsWithShadow` convert
 * between a style's list of effects and the single optional shadow.
 */
#include "DesignUI/Inspector/ShadowEditorRules.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace zentik {

namespace {

// Returning a reference lets one switch serve both reading and writing; it stays valid only as
// long as the caller's `shadow`. Opacity leaves the switch for the final return, so every path
// returns a field, and without a `default` compilers can warn about an unhandled enumerator.
double& shadowField(StyleEffect& shadow, ShadowNumber field) {
    switch (field) {
    case ShadowNumber::x:
        return shadow.x;
    case ShadowNumber::y:
        return shadow.y;
    case ShadowNumber::blur:
        return shadow.blur;
    case ShadowNumber::opacity:
        break;
    }
    return shadow.opacity;
}

} // namespace

StyleEffect defaultShadow() {
    return StyleEffect{.kind = StyleEffect::Kind::shadow,
                       .color = ColorValue::black,
                       .x = 0,
                       .y = 4,
                       .blur = 12,
                       .opacity = 0.24};
}

double shadowNumber(const std::optional<StyleEffect>& shadow, ShadowNumber field) {
    if (!shadow) {
        return 0;
    }
    // A copy, because `shadowField` needs a shadow it may change.
    StyleEffect shown = *shadow;
    return shadowField(shown, field);
}

// Setting blur to 20 without a shadow gives the default one with that blur: black, x 0, y 4, blur
// 20, opacity 0.24.
StyleEffect shadowWithNumber(const std::optional<StyleEffect>& shadow, ShadowNumber field, double value) {
    StyleEffect changed = shadow.value_or(defaultShadow());
    shadowField(changed, field) = value;
    return changed;
}

StyleEffect shadowWithColor(const std::optional<StyleEffect>& shadow,
                            const std::optional<ColorValue>& color) {
    StyleEffect changed = shadow.value_or(defaultShadow());
    if (color) {
        changed.color = *color;
    }
    return changed;
}

StyleEffect shadowWithHex(const std::optional<StyleEffect>& shadow, std::string_view text) {
    StyleEffect changed = shadow.value_or(defaultShadow());
    changed.color = ColorValue(trimmed(text));
    return changed;
}

std::optional<StyleEffect> shownShadow(const std::vector<StyleEffect>& effects) {
    if (effects.empty()) {
        return std::nullopt;
    }
    return effects.front();
}

std::vector<StyleEffect> effectsWithShadow(const std::vector<StyleEffect>& effects,
                                           const std::optional<StyleEffect>& shadow) {
    std::vector<StyleEffect> kept;
    std::copy_if(effects.begin(), effects.end(), std::back_inserter(kept),
                 [](const StyleEffect& effect) { return effect.kind != StyleEffect::Kind::shadow; });
    if (shadow) {
        kept.push_back(*shadow);
    }
    return kept;
}

} // namespace zentik
