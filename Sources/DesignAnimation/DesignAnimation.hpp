#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Timing of one animation, in seconds.
struct AnimationTiming {
    double delay = 0;                                   // from the trigger to the start
    double duration = 0;                                // how long it runs
    AnimationEasing easing = AnimationEasing::linear(); // the curve of every segment of every track

    friend bool operator==(const AnimationTiming&, const AnimationTiming&) = default;
};

// One key of a track. Its easing is kept and written back, but evaluation uses the animation's timing easing.
struct Keyframe {
    double time = 0; // seconds after the animation's start (after the delay)
    double value = 0;
    AnimationEasing easing = AnimationEasing::linear();

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// The keys of one property, meant to be in time order (checked by AnimationValidator).
struct AnimationTrack {
    AnimatableProperty property = AnimatableProperty::opacity;
    std::vector<Keyframe> keyframes;

    friend bool operator==(const AnimationTrack&, const AnimationTrack&) = default;
};

// The timing used when none is given: no delay, the latest keyframe time as duration (0.6 without keyframes,
// never below 0.01), and the easing of the first track's first keyframe (linear without one).
AnimationTiming derivedTiming(const std::vector<AnimationTrack>& tracks);

// One animation of one node. Nothing here is checked: AnimationValidator says whether it fits a document.
struct DesignAnimation {
    AnimationID id;
    std::string name; // shown in the editor's lists
    NodeID targetId;
    AnimationEffectKind effectKind = AnimationEffectKind::fade;
    AnimationTrigger trigger = AnimationTrigger::onPageEnter;
    std::int64_t order = 0; // consumers sort by trigger rank, then order, then delay, then id
    AnimationTiming timing;
    std::vector<AnimationTrack> tracks; // at most one per property in a valid animation

    // Without a name the animation takes its effect kind's default name.
    DesignAnimation(AnimationID id, std::optional<std::string> name, NodeID targetId,
                    AnimationEffectKind effectKind, AnimationTrigger trigger, std::int64_t order,
                    AnimationTiming timing, std::vector<AnimationTrack> tracks);
    // A fade named "Fade" at order 0 whose timing is derived from the tracks.
    DesignAnimation(AnimationID id, NodeID targetId, AnimationTrigger trigger,
                    std::vector<AnimationTrack> tracks);

    friend bool operator==(const DesignAnimation&, const DesignAnimation&) = default;
};

// One animation evaluated at one moment: a value per property that the animation has a track for.
struct ResolvedAnimationValues {
    std::map<AnimatableProperty, double> valuesByProperty;

    // None when the animation has no track for the property.
    std::optional<double> operator[](AnimatableProperty property) const {
        auto entry = valuesByProperty.find(property);
        if (entry == valuesByProperty.end()) {
            return std::nullopt;
        }
        return entry->second;
    }

    friend bool operator==(const ResolvedAnimationValues&, const ResolvedAnimationValues&) = default;
};

// Writers always write every member, name and timing included.
void toJSON(JsonEncoder& json, const AnimationTiming& timing);
void toJSON(JsonEncoder& json, const Keyframe& keyframe);
void toJSON(JsonEncoder& json, const AnimationTrack& track);
void toJSON(JsonEncoder& json, const DesignAnimation& animation);
Json toJSON(const DesignAnimation& animation);

template <> AnimationTiming fromJSON<AnimationTiming>(const JsonReader& reader);
template <> Keyframe fromJSON<Keyframe>(const JsonReader& reader);
template <> AnimationTrack fromJSON<AnimationTrack>(const JsonReader& reader);
// Members are read in the order id, targetId, effectKind, trigger, order, tracks, name, timing, so the first
// failing one is reported; absent optional members take their defaults.
template <> DesignAnimation fromJSON<DesignAnimation>(const JsonReader& reader);

} // namespace zentik
