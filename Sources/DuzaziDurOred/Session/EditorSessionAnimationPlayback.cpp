/*
 * Drives the animation preview's clock by changing two timeline fields, the scrub time and the
 * play flag. Seeking, restarting, toggling and timed steps all hand an edited timeline to
 * state_.applyTimeline. Seeking clamps to the preview's duration, and a timed step that reaches
 * the duration parks there and stops playback.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Time only runs forward: a negative, NaN or infinite step (a clock jump, a bad timer) counts as none.
double playbackElapsedStep(double elapsed) {
    return std::isfinite(elapsed) && elapsed > 0 ? elapsed : 0;
}

} // namespace

void EditorSession::setAnimationPreviewTime(double time) {
    const double clamped = clampedPreviewTime(*state_, time);
    state_.applyTimeline(edited(state_->animationTimeline, [clamped](AnimationTimelineState& timeline) {
        timeline.scrubTime = clamped;
    }));
}

void EditorSession::restartAnimationPreview() {
    state_.applyTimeline(edited(state_->animationTimeline, [](AnimationTimelineState& timeline) {
        timeline.scrubTime = 0;
        timeline.isPlaying = true;
    }));
}

void EditorSession::toggleAnimationPreviewPlayback() {
    const double duration = animationPreviewDuration();
    state_.applyTimeline(edited(state_->animationTimeline, [duration](AnimationTimelineState& timeline) {
        // A toggle at the end rewinds first, so with a duration of 3 and a scrub time of 3
        // playback starts again from 0 instead of stopping on the next step.
        if (timeline.scrubTime >= duration) {
            timeline.scrubTime = 0;
        }
        timeline.isPlaying = !timeline.isPlaying;
    }));
}

void EditorSession::advanceAnimationPreview(double elapsed) {
    // A paused preview ignores elapsed time, so ticks may keep arriving after playback stops.
    if (!state_->animationTimeline.isPlaying) {
        return;
    }
    const double duration = state_.memoizedPreviewDuration();
    const double time = state_->animationTimeline.scrubTime + playbackElapsedStep(elapsed);
    state_.applyTimeline(
        edited(state_->animationTimeline, [duration, time](AnimationTimelineState& timeline) {
            // Overshoot is cut off: at 1.9 of 2 seconds, a step of 0.25 gives 2.15, which is
            // stored as 2 with playback off.
            if (time >= duration) {
                timeline.scrubTime = duration;
                timeline.isPlaying = false;
            } else {
                timeline.scrubTime = time;
            }
        }));
}

double clampedPreviewTime(const EditorState& state, double time) {
    // Positive infinity also goes to the start, not to the end.
    const double start = std::isfinite(time) && time > 0 ? time : 0;
    // The preview lasts at least a second, so the range is never empty.
    return std::min(start, animationPreviewDuration(state));
}

} // namespace zentik
