#pragma once

#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"

#include <optional>

// What the editor's animation preview and the presentation player share: the order in which a page's
// animations play, and one animation's resolved values as the preview of its node.

namespace zentik {

// The animated values of one node at the preview time; the defaults leave the node as it is.
struct EditorResolvedAnimationPreview {
    std::optional<double> opacity; // none: the preview sets no opacity
    double transformX = 0;
    double transformY = 0;
    double scale = 1;
    double rotation = 0;

    friend bool operator==(const EditorResolvedAnimationPreview&,
                           const EditorResolvedAnimationPreview&) = default;
};

// The values an animation resolved to, as its node's preview: a property without a track keeps its default.
EditorResolvedAnimationPreview animationPreview(const ResolvedAnimationValues& values);

// When the animation ends, counted from its trigger: its delay plus its duration.
inline double endTime(const DesignAnimation& animation) noexcept {
    return animation.timing.delay + animation.timing.duration;
}

// The later of `latest` and the animation's end. A NaN end is false in every comparison, so it never
// replaces a number.
inline double laterEnd(double latest, const DesignAnimation& animation) noexcept {
    const double end = endTime(animation);
    return end > latest ? end : latest;
}

// The first key of the playback order: automatic triggers first (page enter, then appear), then click and
// tap together, then timeline and manual.
constexpr int sortRank(AnimationTrigger trigger) noexcept {
    switch (trigger) {
    case AnimationTrigger::onPageEnter:
        return 0;
    case AnimationTrigger::onAppear:
        return 1;
    case AnimationTrigger::onClick:
    case AnimationTrigger::onTap:
        return 2;
    case AnimationTrigger::timeline:
    case AnimationTrigger::manual:
        return 3;
    }
    return 3;
}

// The order a page's animations play in: trigger rank, then order, then delay (a NaN delay after every
// number, so the keys stay a strict weak order), then id. Use it with std::stable_sort, which keeps the
// stored order of animations equal on every key.
struct PlaybackOrder {
    bool operator()(const DesignAnimation& left, const DesignAnimation& right) const noexcept;
    bool operator()(const DesignAnimation* left, const DesignAnimation* right) const noexcept {
        return (*this)(*left, *right);
    }
};

} // namespace zentik
