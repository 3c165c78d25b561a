#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The animation effects' edits: adding, deleting, selecting, timing, easing, trigger and order, each a side
// store edit recorded in the animation history and autosaved, except selecting and previewing an easing.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
std::optional<EditorAnimationSummary> addAnimationEffectToSelection(ObservedEditorState& state,
                                                                    DocumentChanges& changes,
                                                                    AnimationEffectKind effect,
                                                                    AnimationEffectPlacement placement);
std::optional<EditorAnimationSummary> addFadeInAnimationToSelection(ObservedEditorState& state,
                                                                    DocumentChanges& changes);
void deleteSelectedAnimation(ObservedEditorState& state, DocumentChanges& changes);
void selectAnimation(ObservedEditorState& state, std::optional<AnimationID> id);
void updateSelectedAnimationTiming(ObservedEditorState& state, DocumentChanges& changes,
                                   std::optional<double> delay, std::optional<double> duration);
void updateSelectedAnimationEasing(ObservedEditorState& state, DocumentChanges& changes,
                                   const AnimationEasing& easing);
void previewSelectedAnimationEasing(ObservedEditorState& state, const std::optional<AnimationEasing>& easing);
void commitSelectedAnimationEasing(ObservedEditorState& state, DocumentChanges& changes,
                                   const AnimationEasing& easing);
void updateSelectedAnimationTrigger(ObservedEditorState& state, DocumentChanges& changes,
                                    AnimationTrigger trigger);
void reorderSelectedAnimation(ObservedEditorState& state, DocumentChanges& changes, std::int64_t step);

// Where the next page-enter animation starts: after the latest end among the active page's page-enter
// animations plus the gap; 0 without one.
double nextDefaultDelay(const EditorState& state);
// One past the largest order among the active page's animations of the trigger; 0 without one.
std::int64_t nextDefaultOrder(const EditorState& state, AnimationTrigger trigger);
// The base when no animation of the project or of `adding` has that id, else the first free of base-2,
// base-3, ...
AnimationID uniqueAnimationID(const EditorState& state, std::string_view base,
                              const std::vector<DesignAnimation>& adding);
// The first entry of animations() with the selected animation's id; none without a selected animation.
std::optional<std::size_t> selectedAnimationIndex(const EditorState& state);
// The animation at `index` with the timing and its effect's own tracks for it, stored once the validator
// accepts it; throws with nothing changed.
void replaceAnimationTiming(ObservedEditorState& state, std::size_t index, const AnimationTiming& timing);

} // namespace zentik
