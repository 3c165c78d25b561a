#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <string_view>

namespace zentik {

// The named curves the easing editor offers, in the order of its grid; "custom" stands for any other curve.
enum class AnimationEasingPreset { linear, enter, exit, smooth, snappy, bounce, custom };

// The raw values are the case names; fromText accepts exactly these.
template <> struct EnumTexts<AnimationEasingPreset> {
    static constexpr std::array<std::string_view, 7> texts{
        "linear", "enter", "exit", "smooth", "snappy", "bounce", "custom",
    };
};

std::string_view presetTitle(AnimationEasingPreset preset) noexcept;
std::string_view presetSubtitle(AnimationEasingPreset preset) noexcept;
// The easing stored when the preset is chosen.
AnimationEasing presetCurve(AnimationEasingPreset preset);

// The preset an easing shows as: the named easings by the look of their curve (easeIn ends fast like Exit,
// easeOut starts fast like Enter), a custom curve by its points within 0.0001 of Enter, Exit, Smooth, Snappy
// or Bounce in that order, anything else Custom.
AnimationEasingPreset matchingPreset(const AnimationEasing& easing);

} // namespace zentik
