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

// The fields animationPreviewDuration reads, besides the timeline's selected animation.
bool playbackDurationDependsOn(EditorSessionField field) {
    switch (field) {
    case EditorSessionField::document:
    case EditorSessionField::activePageId:
    case EditorSessionField::selection:
    case EditorSessionField::animations:
        return true;
    default:
        return false;
    }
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
        if (timeline.scrubTime >= duration) {
            timeline.scrubTime = 0;
        }
        timeline.isPlaying = !timeline.isPlaying;
    }));
}

void EditorSession::advanceAnimationPreview(double elapsed) {
    if (!state_->animationTimeline.isPlaying) {
        return;
    }
    const double duration = memoizedPreviewDuration();
    const double time = state_->animationTimeline.scrubTime + playbackElapsedStep(elapsed);
    state_.applyTimeline(
        edited(state_->animationTimeline, [duration, time](AnimationTimelineState& timeline) {
            if (time >= duration) {
                timeline.scrubTime = duration;
                timeline.isPlaying = false;
            } else {
                timeline.scrubTime = time;
            }
        }));
}

double EditorSession::memoizedPreviewDuration() {
    // Subscribed on first use; the session's write rule reports every change of the fields it counts.
    if (!previewInputsObservation_.isActive()) {
        previewInputsObservation_ = observe([this](EditorSessionField field) {
            if (playbackDurationDependsOn(field)) {
                ++previewInputsRevision_;
            }
        });
        previewDurationMemo_.reset();
    }
    const std::optional<AnimationID>& selectedId = state_->animationTimeline.selectedAnimationId;
    if (!previewDurationMemo_ || previewDurationMemo_->inputsRevision != previewInputsRevision_ ||
        previewDurationMemo_->selectedAnimationId != selectedId) {
        previewDurationMemo_ =
            PreviewDurationMemo{previewInputsRevision_, selectedId, animationPreviewDuration()};
    }
    return previewDurationMemo_->duration;
}

double clampedPreviewTime(const EditorState& state, double time) {
    const double start = std::isfinite(time) && time > 0 ? time : 0;
    // The preview lasts at least a second, so the range is never empty.
    return std::min(start, animationPreviewDuration(state));
}

} // namespace zentik
