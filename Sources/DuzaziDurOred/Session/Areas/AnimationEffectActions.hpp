#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

// The animation effects' edits: adding, deleting, selecting, timing, easing, trigger and order, each a side
// store edit recorded in the animation history and autosaved, except selecting and previewing an easing.
// Where a new effect goes and which entry is selected are in Rules/AnimationEffectQueries.

namespace zentik {

class DocumentChanges;

using AnimationStoreWriter = EditorStateWriter<EditorStatePart::stores>;
// The edits that also select the animation on the timeline, move its play head or drop a tried easing.
using AnimationEffectWriter = EditorStateWriter<EditorStatePart::stores, EditorStatePart::timeline>;
using EasingPreviewWriter = EditorStateWriter<EditorStatePart::timeline>;

// Choosing an animation selects its node, which follows its page.
using AnimationChoiceWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
std::optional<EditorAnimationSummary> addAnimationEffectToSelection(AnimationEffectWriter state,
                                                                    DocumentChanges& changes,
                                                                    AnimationEffectKind effect,
                                                                    AnimationEffectPlacement placement);
std::optional<EditorAnimationSummary> addFadeInAnimationToSelection(AnimationEffectWriter state,
                                                                    DocumentChanges& changes);
void deleteSelectedAnimation(AnimationEffectWriter state, DocumentChanges& changes);
void selectAnimation(AnimationChoiceWriter state, std::optional<AnimationID> id);
void updateSelectedAnimationTiming(AnimationEffectWriter state, DocumentChanges& changes,
                                   std::optional<double> delay, std::optional<double> duration);
void updateSelectedAnimationEasing(AnimationEffectWriter state, DocumentChanges& changes,
                                   const AnimationEasing& easing);
void previewSelectedAnimationEasing(EasingPreviewWriter state, const std::optional<AnimationEasing>& easing);
void commitSelectedAnimationEasing(AnimationEffectWriter state, DocumentChanges& changes,
                                   const AnimationEasing& easing);
void updateSelectedAnimationTrigger(AnimationStoreWriter state, DocumentChanges& changes,
                                    AnimationTrigger trigger);
void reorderSelectedAnimation(AnimationStoreWriter state, DocumentChanges& changes, std::int64_t step);

// The animation at `index` with the timing and its effect's own tracks for it, stored once the validator
// accepts it; throws with nothing changed.
void replaceAnimationTiming(AnimationStoreWriter state, std::size_t index, const AnimationTiming& timing);

} // namespace zentik
