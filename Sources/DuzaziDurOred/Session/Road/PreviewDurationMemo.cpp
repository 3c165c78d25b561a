/*
 * Keeps the last result of animationPreviewDuration until something it was worked out from
 * changes. Changes arrive by two routes: noteChange drops the kept value for the listed session
 * fields, while duration compares the timeline's selected animation itself at each read.
 */
#include "DuzaziDurOred/Session/Road/PreviewDurationMemo.hpp"

#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"

namespace zentik {

namespace {

// The fields animationPreviewDuration reads, besides the timeline's selected animation.
bool previewDurationDependsOn(EditorSessionField field) {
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

void PreviewDurationMemo::noteChange(EditorSessionField field) noexcept {
    if (previewDurationDependsOn(field)) {
        kept_.reset();
    }
}

double PreviewDurationMemo::duration(const EditorState& state) {
    const std::optional<AnimationID>& selectedId = state.animationTimeline.selectedAnimationId;
    // An empty kept_ means nothing is worked out yet; a kept id of none is still a valid match
    // while the timeline selects nothing.
    if (!kept_ || kept_->selectedAnimationId != selectedId) {
        kept_ = Kept{selectedId, animationPreviewDuration(state)};
    }
    return kept_->duration;
}

} // namespace zentik
