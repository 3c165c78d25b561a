#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

// The animation effects' edits: adding, deleting, selecting, timing, easing, trigger and order, each a side
// store edit recorded in the animation history and autosaved, except selecting and previewing an easing.
// Where a new effect goes and which entry is selected are in Rules/AnimationEffectQueries.

namespace zentik {

using AnimationStoreWriter = EditorStateWriter<EditorStatePart::stores>;
// The edits that also select the animation on the timeline, move its play head or drop a tried easing.
using AnimationEffectWriter = EditorStateWriter<EditorStatePart::stores, EditorStatePart::timeline>;
using EasingPreviewWriter = EditorStateWriter<EditorStatePart::timeline>;

// Choosing an animation selects its node, which follows its page.
using AnimationChoiceWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
std::optional<EditorAnimationSummary> addAnimationEffectToSelection(AnimationEffectWriter state,
                                                                    EditRoad changes,
                                                                    AnimationEffectKind effect,
                                                                    AnimationEffectPlacement placement);
std::optional<EditorAnimationSummary> addFadeInAnimationToSelection(AnimationEffectWriter state,
                                                                    EditRoad changes);
void deleteSelectedAnimation(AnimationEffectWriter state, EditRoad changes);
void selectAnimation(AnimationChoiceWriter state, std::optional<AnimationID> id);
void updateSelectedAnimationTiming(AnimationEffectWriter state, EditRoad changes, std::optional<double> delay,
                                   std::optional<double> duration);
void updateSelectedAnimationEasing(AnimationEffectWriter state, EditRoad changes,
                                   const AnimationEasing& easing);
void previewSelectedAnimationEasing(EasingPreviewWriter state, const std::optional<AnimationEasing>& easing);
void commitSelectedAnimationEasing(AnimationEffectWriter state, EditRoad changes,
                                   const AnimationEasing& easing);
void updateSelectedAnimationTrigger(AnimationStoreWriter state, EditRoad changes, AnimationTrigger trigger);
void reorderSelectedAnimation(AnimationStoreWriter state, EditRoad changes, std::int64_t step);

// The animation at `index` with the timing and its effect's own tracks for it, stored once the validator
// accepts it; throws with nothing changed.
void replaceAnimationTiming(AnimationStoreWriter state, std::size_t index, const AnimationTiming& timing);

} // namespace zentik
