/*
 * Builds animations, fills in what the caller or the JSON leaves out, and converts animations to
 * and from JSON. Missing timing is derived from the tracks, both in the short constructor and in
 * the reader, so an animation always ends up with a concrete timing. Both therefore need the
 * tracks intact until the derivation is done, and move them only afterwards. Values are not
 * validated here.
 */
#include "DesignAnimation/DesignAnimation.hpp"

#include <limits>
#include <utility>

namespace zentik {

namespace {

constexpr double durationWithoutKeyframes = 0.6;
// Keeps a derived duration above zero, which the validator demands, for example when the only
// keyframe is at time 0.
constexpr double shortestDerivedDuration = 0.01;

// The largest keyframe time over all tracks, or none without keyframes. A time that is not a number never
// counts as the largest, whatever its position.
std::optional<double> latestKeyframeTime(const std::vector<AnimationTrack>& tracks) {
    std::optional<double> latest;
    for (const AnimationTrack& track : tracks) {
        for (const Keyframe& keyframe : track.keyframes) {
            // Starting from minus infinity lets a first time that is not a number lose the
            // comparison below. Times 0.2, not a number, 0.5 give 0.2, 0.2, 0.5. If no time is a
            // number the result is minus infinity, not none.
            double candidate = latest.value_or(-std::numeric_limits<double>::infinity());
            latest = keyframe.time > candidate ? keyframe.time : candidate;
        }
    }
    return latest;
}

} // namespace

// Works on unchecked tracks, so it has to cope with missing tracks, empty tracks and odd times.
AnimationTiming derivedTiming(const std::vector<AnimationTrack>& tracks) {
    AnimationTiming timing;
    timing.delay = 0;
    if (std::optional<double> latest = latestKeyframeTime(tracks)) {
        // A latest time of 1.5 gives 1.5, while 0.005 gives 0.01. The minus infinity left by times
        // that are not numbers also fails the comparison and gives 0.01.
        timing.duration = *latest > shortestDerivedDuration ? *latest : shortestDerivedDuration;
    } else {
        timing.duration = durationWithoutKeyframes;
    }
    // Only the first track is consulted: later tracks' keyframes never decide the easing.
    if (!tracks.empty() && !tracks.front().keyframes.empty()) {
        timing.easing = tracks.front().keyframes.front().easing;
    } else {
        timing.easing = AnimationEasing::linear();
    }
    return timing;
}

// Only an absent name is replaced by the default; a name that is present but empty is kept. Inside
// the initialisers the plain names mean the parameters, so testing and moving from name touches
// the argument, not the member.
DesignAnimation::DesignAnimation(AnimationID id, std::optional<std::string> name, NodeID targetId,
                                 AnimationEffectKind effectKind, AnimationTrigger trigger, std::int64_t order,
                                 AnimationTiming timing, std::vector<AnimationTrack> tracks)
    : id(std::move(id)), name(name ? std::move(*name) : std::string(defaultName(effectKind))),
      targetId(std::move(targetId)), effectKind(effectKind), trigger(trigger), order(order),
      timing(std::move(timing)), tracks(std::move(tracks)) {}

DesignAnimation::DesignAnimation(AnimationID id, NodeID targetId, AnimationTrigger trigger,
                                 std::vector<AnimationTrack> tracks)
    // Members are initialised in declaration order, so the timing is derived before the tracks move.
    : id(std::move(id)), name(defaultName(AnimationEffectKind::fade)), targetId(std::move(targetId)),
      effectKind(AnimationEffectKind::fade), trigger(trigger), order(0), timing(derivedTiming(tracks)),
      tracks(std::move(tracks)) {}

// Members are written in alphabetical order of their keys, as in the other writers here. The order
// is fixed by these calls, so a new member belongs at its alphabetical place to keep the output
// consistent.
void toJSON(JsonEncoder& json, const AnimationTiming& timing) {
    json.beginObject();
    json.member("delay", timing.delay);
    json.member("duration", timing.duration);
    json.member("easing", timing.easing);
    json.endObject();
}

// The keyframe's own easing is written although evaluation ignores it, so that reading and writing
// a document does not lose it.
void toJSON(JsonEncoder& json, const Keyframe& keyframe) {
    json.beginObject();
    json.member("easing", keyframe.easing);
    json.member("time", keyframe.time);
    json.member("value", keyframe.value);
    json.endObject();
}

void toJSON(JsonEncoder& json, const AnimationTrack& track) {
    json.beginObject();
    json.member("keyframes", track.keyframes);
    json.member("property", track.property);
    json.endObject();
}

// Name and timing are written as they stand, including derived ones. Once saved, a derived timing
// is read back as a given one and no longer follows later changes to the keyframes.
void toJSON(JsonEncoder& json, const DesignAnimation& animation) {
    json.beginObject();
    json.member("effectKind", animation.effectKind);
    json.member("id", animation.id);
    json.member("name", animation.name);
    json.member("order", animation.order);
    json.member("targetId", animation.targetId);
    json.member("timing", animation.timing);
    json.member("tracks", animation.tracks);
    json.member("trigger", animation.trigger);
    json.endObject();
}

Json toJSON(const DesignAnimation& animation) {
    return jsonTree(animation);
}

// Timing as a whole may be absent from an animation, but when it is there its three members are
// read as required ones; a partial timing is not completed from the tracks.
template <> AnimationTiming fromJSON<AnimationTiming>(const JsonReader& reader) {
    AnimationTiming timing;
    timing.delay = reader.decode<double>("delay");
    timing.duration = reader.decode<double>("duration");
    timing.easing = reader.decode<AnimationEasing>("easing");
    return timing;
}

template <> Keyframe fromJSON<Keyframe>(const JsonReader& reader) {
    Keyframe keyframe;
    keyframe.time = reader.decode<double>("time");
    keyframe.value = reader.decode<double>("value");
    keyframe.easing = reader.decode<AnimationEasing>("easing");
    return keyframe;
}

// An empty keyframe list is accepted here and only rejected by the keyframe check.
template <> AnimationTrack fromJSON<AnimationTrack>(const JsonReader& reader) {
    AnimationTrack track;
    track.property = reader.decode<AnimatableProperty>("property");
    track.keyframes = reader.required("keyframes").decodeArray<Keyframe>();
    return track;
}

// The reads are separate statements because their order decides which failing member is reported;
// folding them into the constructor call would leave that order unspecified.
template <> DesignAnimation fromJSON<DesignAnimation>(const JsonReader& reader) {
    AnimationID id = reader.decode<AnimationID>("id");
    NodeID targetId = reader.decode<NodeID>("targetId");
    const AnimationEffectKind effectKind =
        reader.decodeIfPresent<AnimationEffectKind>("effectKind").value_or(AnimationEffectKind::fade);
    const AnimationTrigger trigger =
        reader.decodeIfPresent<AnimationTrigger>("trigger").value_or(AnimationTrigger::onPageEnter);
    const std::int64_t order = reader.decodeIfPresent<std::int64_t>("order").value_or(0);
    std::vector<AnimationTrack> tracks = reader.required("tracks").decodeArray<AnimationTrack>();
    std::optional<std::string> name = reader.decodeIfPresent<std::string>("name");
    std::optional<AnimationTiming> timing = reader.decodeIfPresent<AnimationTiming>("timing");
    // Derivation reads the tracks, so it must come before they are moved into the constructor
    // below. For a single track with keyframes at 0 and 0.4 and no timing, the delay is 0 and the
    // duration 0.4.
    AnimationTiming resolvedTiming = timing ? std::move(*timing) : derivedTiming(tracks);
    // An absent name is passed on as none, and the constructor turns it into the effect kind's
    // default.
    return DesignAnimation(std::move(id), std::move(name), std::move(targetId), effectKind, trigger, order,
                           std::move(resolvedTiming), std::move(tracks));
}

} // namespace zentik
