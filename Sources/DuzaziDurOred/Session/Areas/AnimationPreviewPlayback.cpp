/*
 * Moves the preview's play head and switches playback on and off, working purely on the timeline
 * state. Playback advances by elapsed steps from the caller until the preview's duration is
 * reached, where it stops.
 */
#include "DuzaziDurOred/Session/Areas/AnimationPreviewPlayback.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationPreviewTime.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"

#include <cmath>

namespace zentik {

namespace {

// Time only runs forward: a negative, NaN or infinite step (a clock jump, a bad timer) counts as none.
double playbackElapsedStep(double elapsed) {
    return std::isfinite(elapsed) && elapsed > 0 ? elapsed : 0;
}

} // namespace

void setAnimationPreviewTime(AnimationPreviewWriter state, double time) {
    const double clamped = clampedPreviewTime(*state, time);
    state.applyTimeline(edited(state->animationTimeline, [clamped](AnimationTimelineState& timeline) {
        timeline.scrubTime = clamped;
    }));
}

void restartAnimationPreview(AnimationPreviewWriter state) {
    state.applyTimeline(edited(state->animationTimeline, [](AnimationTimelineState& timeline) {
        timeline.scrubTime = 0;
        timeline.isPlaying = true;
    }));
}

// At the end, toggling rewinds first; otherwise the next advance would stop at once. With a
// duration of 2, a stopped play head at 2 goes to 0 and plays, while one at 1.5 continues from
// there.
void toggleAnimationPreviewPlayback(AnimationPreviewWriter state) {
    const double duration = animationPreviewDuration(*state);
    state.applyTimeline(edited(state->animationTimeline, [duration](AnimationTimelineState& timeline) {
        if (timeline.scrubTime >= duration) {
            timeline.scrubTime = 0;
        }
        timeline.isPlaying = !timeline.isPlaying;
    }));
}

void advanceAnimationPreview(AnimationPreviewWriter state, double elapsed) {
    if (!state->animationTimeline.isPlaying) {
        return;
    }
    const double duration = state.memoizedPreviewDuration();
    const double time = state->animationTimeline.scrubTime + playbackElapsedStep(elapsed);
    state.applyTimeline(edited(state->animationTimeline, [duration, time](AnimationTimelineState& timeline) {
        // The play head lands exactly on the end: with a duration of 2, a step of 0.2 from 1.9
        // gives 2 and stops, not 2.1.
        if (time >= duration) {
            timeline.scrubTime = duration;
            timeline.isPlaying = false;
        } else {
            timeline.scrubTime = time;
        }
    }));
}

} // namespace zentik
