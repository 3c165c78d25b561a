#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zentik {

// When an animation runs. The model attaches no behaviour; presentations and the editor interpret them.
enum class AnimationTrigger { onPageEnter, onAppear, onClick, onTap, timeline, manual };

// The kind of effect an animation stands for; it also names new animations.
enum class AnimationEffectKind { fade, slide, scale, move };

// The value a track drives; consumers decide how it is applied to a node.
enum class AnimatableProperty { opacity, transformX, transformY, scale, rotation };

template <> struct EnumTexts<AnimationTrigger> {
    static constexpr std::array<std::string_view, 6> texts{
        "onPageEnter", "onAppear", "onClick", "onTap", "timeline", "manual",
    };
};

template <> struct EnumTexts<AnimationEffectKind> {
    static constexpr std::array<std::string_view, 4> texts{"fade", "slide", "scale", "move"};
};

template <> struct EnumTexts<AnimatableProperty> {
    static constexpr std::array<std::string_view, 5> texts{
        "opacity", "transformX", "transformY", "scale", "rotation",
    };
};

// The name an animation of this kind gets when none is given: "Fade", "Slide", "Scale", "Move".
constexpr std::string_view defaultName(AnimationEffectKind kind) noexcept {
    constexpr std::array<std::string_view, 4> names{"Fade", "Slide", "Scale", "Move"};
    return names[static_cast<std::size_t>(kind)];
}

template <> inline AnimationTrigger fromJSON<AnimationTrigger>(const JsonReader& reader) {
    return reader.enumeration<AnimationTrigger>();
}
template <> inline AnimationEffectKind fromJSON<AnimationEffectKind>(const JsonReader& reader) {
    return reader.enumeration<AnimationEffectKind>();
}
template <> inline AnimatableProperty fromJSON<AnimatableProperty>(const JsonReader& reader) {
    return reader.enumeration<AnimatableProperty>();
}

} // namespace zentik
