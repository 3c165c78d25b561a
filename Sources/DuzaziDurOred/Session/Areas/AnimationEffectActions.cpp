/*
 * Edits the animation effects of the selected nodes and of the animation chosen on the timeline. A
 * stored edit follows one order: settle the new values, copy the side stores, change the animation
 * list, then record the edit with that copy and persist the document. Timing and easing changes go
 * through replaceAnimationTiming, which rebuilds the tracks and validates before storing. The
 * timeline's selection, play head and tried easing are adjusted separately from the list and are
 * not part of the copied stores.
 */
#include "DuzaziDurOred/Session/Areas/AnimationEffectActions.hpp"

#include "DesignAnimation/AnimationValidator.hpp"
#include "DesignCommands/PropertyRules.hpp"
#include "DuzaziDurOred/Session/Areas/SelectionFocus.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationEffectQueries.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationEffectTracks.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationPreviewTime.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/SteppedIndex.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zentik {

namespace {

// What a new effect starts with.
constexpr double effectEditingNewDuration = 0.4;
// Summed, not written as 0.48: in sequence each node starts where the previous one's run and the gap end,
// and that sum is 0.48000000000000004.
constexpr double effectEditingSequenceStep = effectEditingNewDuration + effectEditingPageEnterGap;
constexpr AnimationTrigger effectEditingNewTrigger = AnimationTrigger::onPageEnter;

AnimationEasing effectEditingNewEasing() {
    return AnimationEasing::enter();
}

// Placed together, all nodes share baseDelay. In sequence the delay grows by one step per
// position: with baseDelay 1, the nodes at positions 0, 1 and 2 start at about 1, 1.48 and 1.96.
double effectEditingDelay(double baseDelay, std::size_t position, AnimationEffectPlacement placement) {
    if (placement == AnimationEffectPlacement::together) {
        return baseDelay;
    }
    return baseDelay + static_cast<double>(position) * effectEditingSequenceStep;
}

// The comparison is false for NaN, so NaN becomes 0 just like a negative delay, and infinity is
// cut to longestAnimationTime. Swapping the branches by testing for delay <= 0 would let NaN
// through.
double effectEditingBoundedDelay(double delay) {
    return delay > 0 ? std::min(delay, longestAnimationTime) : 0;
}

// Written so that NaN fails the comparison and falls to the shortest duration, as zero and
// negative values do.
double effectEditingBoundedDuration(double duration) {
    return duration > shortestEffectDuration ? std::min(duration, longestAnimationTime)
                                             : shortestEffectDuration;
}

// The bounds hold for a value the edit gives; a stored one it leaves stays as it is, unless the file could
// not hold it (a NaN would make every later save fail), which the lower bound mends.
double effectEditingRetimed(const std::optional<double>& given, double stored, double (*bounded)(double)) {
    // A NaN or infinite input is treated as if no value had been given, so the stored one is kept.
    if (given && std::isfinite(*given)) {
        return bounded(*given);
    }
    // A stored value above longestAnimationTime survives an edit of the other field. Zero goes
    // through the bound as well: a delay of 0 stays 0, while a duration of 0 is raised to
    // shortestEffectDuration.
    return std::isfinite(stored) && stored > 0 ? stored : bounded(stored);
}

// A curve the file can hold: a NaN or infinite control point would make every later save fail.
bool effectEditingHasFiniteCurve(const AnimationEasing& easing) {
    const std::optional<BezierControlPoints> points = easing.controlPoints();
    // An easing without control points has nothing that could be non-finite, so it passes.
    return !points || (std::isfinite(points->x1) && std::isfinite(points->y1) && std::isfinite(points->x2) &&
                       std::isfinite(points->y2));
}

} // namespace

std::optional<EditorAnimationSummary> addFadeInAnimationToSelection(AnimationEffectWriter state,
                                                                    EditRoad changes) {
    return addAnimationEffectToSelection(state, changes, AnimationEffectKind::fade,
                                         AnimationEffectPlacement::sequence);
}

// Builds and validates the whole batch before the store is touched, so if the validator throws on
// the third node, the first two are not added either. Returns the summary of the first new
// animation, or nothing when no animatable node is selected.
std::optional<EditorAnimationSummary> addAnimationEffectToSelection(AnimationEffectWriter state,
                                                                    EditRoad changes,
                                                                    AnimationEffectKind effect,
                                                                    AnimationEffectPlacement placement) {
    const std::vector<NodeID> targets = selectedAnimatableNodeIds(*state);
    if (targets.empty()) {
        return std::nullopt;
    }
    // Base delay and base order are read once, before anything is added; the loop adds the
    // position itself. With a base order of 4, three targets get 4, 5 and 6, even when they are
    // placed together and share a delay.
    const double baseDelay = nextDefaultDelay(*state);
    const std::int64_t baseOrder = nextDefaultOrder(*state, effectEditingNewTrigger);
    const AnimationValidator validator;
    std::vector<DesignAnimation> adding;
    for (std::size_t position = 0; position < targets.size(); ++position) {
        const NodeID& target = targets[position];
        const AnimationTiming timing{.delay = effectEditingDelay(baseDelay, position, placement),
                                     .duration = effectEditingNewDuration,
                                     .easing = effectEditingNewEasing()};
        // The animations built so far are passed along because they are not in the store yet;
        // without them two entries of the same batch could be given the same id.
        DesignAnimation animation(
            uniqueAnimationID(*state, target.rawValue() + "-" + std::string(toText(effect)), adding),
            std::string(defaultName(effect)), target, effect, effectEditingNewTrigger,
            baseOrder + static_cast<std::int64_t>(position), timing,
            tracks(effect, timing.duration, timing.easing));
        validator.validate(animation, state->view.document);
        adding.push_back(std::move(animation));
    }

    // Copied before the edit, as recordSideStoreEdit needs the stores as they were.
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::animations, [&adding](std::vector<DesignAnimation>& list) {
        list.insert(list.end(), adding.begin(), adding.end());
    });
    // Refers into the local batch, which stays intact because the list received copies. It is
    // therefore still valid for the summary at the end.
    const DesignAnimation& first = adding.front();
    // The first new effect becomes the selected one, with playback stopped and the play head at
    // its start. A tried easing belonged to the earlier selection and is dropped.
    state.applyTimeline(edited(state->animationTimeline, [&first](AnimationTimelineState& timeline) {
        timeline.selectedAnimationId = first.id;
        timeline.previewEasing.reset();
        timeline.scrubTime = first.timing.delay;
        timeline.isPlaying = false;
    }));
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
    return animationSummary(*state, first);
}

void deleteSelectedAnimation(AnimationEffectWriter state, EditRoad changes) {
    const std::optional<DesignAnimation> selected = selectedAnimation(*state);
    if (!selected) {
        return;
    }
    const EditorSideStores before = state->stores;
    // Removal goes by id, so if the list repeats the id, all entries carrying it go. The selected
    // animation is held as a copy, which keeps its id readable while the list shrinks.
    state.editSideStore(&EditorSideStores::animations, [&selected](std::vector<DesignAnimation>& list) {
        std::erase_if(list,
                      [&selected](const DesignAnimation& animation) { return animation.id == selected->id; });
    });
    // Nothing selected, no easing tried, stopped at 0: the timeline as new on its page.
    state.applyTimeline(AnimationTimelineState{.activePageId = state->animationTimeline.activePageId});
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

// An empty id clears the selection and leaves the play head where it is. An id that is not found
// is still stored as the selection, but no node is selected and the play head does not move.
void selectAnimation(AnimationChoiceWriter state, std::optional<AnimationID> id) {
    state.applyTimeline(edited(state->animationTimeline, [&id](AnimationTimelineState& timeline) {
        timeline.selectedAnimationId = id;
        timeline.previewEasing.reset();
    }));
    const DesignAnimation* animation = id ? findAnimation(*state, *id) : nullptr;
    if (animation == nullptr) {
        return;
    }
    // Copied out so that nothing after select depends on a pointer obtained before the state
    // changed.
    const NodeID targetId = animation->targetId;
    const double delay = animation->timing.delay;
    // Selecting the node follows its page and picks that node's animation; this one is put back after it.
    select(state, targetId);
    state.applyTimeline(edited(state->animationTimeline, [&id](AnimationTimelineState& timeline) {
        timeline.selectedAnimationId = id;
    }));
    // Placed once the page and the selection are final, as the preview's length depends on both.
    const double scrubTime = clampedPreviewTime(*state, delay);
    state.applyTimeline(edited(state->animationTimeline, [scrubTime](AnimationTimelineState& timeline) {
        timeline.scrubTime = scrubTime;
    }));
}

// An argument left empty keeps the stored value. The play head is pulled back if it would lie
// behind the new end: with delay 1 and duration 0.4 the end is 1.4, so a play head at 2 moves to
// 1.4 and one at 1.2 stays.
void updateSelectedAnimationTiming(AnimationEffectWriter state, EditRoad changes, std::optional<double> delay,
                                   std::optional<double> duration) {
    const std::optional<std::size_t> index = selectedAnimationIndex(*state);
    if (!index) {
        return;
    }
    const DesignAnimation& current = state->stores.animations[*index];
    AnimationTiming timing = current.timing;
    timing.delay = effectEditingRetimed(delay, timing.delay, effectEditingBoundedDelay);
    timing.duration = effectEditingRetimed(duration, timing.duration, effectEditingBoundedDuration);
    // Copied because current refers to the list entry that replaceAnimationTiming overwrites.
    const AnimationID id = current.id;

    const EditorSideStores before = state->stores;
    // May throw from the validator. It therefore comes before the timeline change and the
    // recording, so a rejected timing leaves all of them undone.
    replaceAnimationTiming(state, *index, timing);
    const double end = timing.delay + timing.duration;
    state.applyTimeline(edited(state->animationTimeline, [&id, end](AnimationTimelineState& timeline) {
        timeline.selectedAnimationId = id;
        timeline.previewEasing.reset();
        timeline.scrubTime = std::min(timeline.scrubTime, end);
    }));
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

void updateSelectedAnimationEasing(AnimationEffectWriter state, EditRoad changes,
                                   const AnimationEasing& easing) {
    // A curve that is not finite is handled like a missing selection: nothing is stored, and an
    // easing being tried stays as it is.
    const std::optional<std::size_t> index =
        effectEditingHasFiniteCurve(easing) ? selectedAnimationIndex(*state) : std::nullopt;
    if (!index) {
        return;
    }
    AnimationTiming timing = state->stores.animations[*index].timing;
    timing.easing = easing;

    const EditorSideStores before = state->stores;
    replaceAnimationTiming(state, *index, timing);
    // The stored easing now takes the place of the tried one. Left set, previewEasing would go on
    // holding a curve that may differ from the one just stored.
    state.applyTimeline(edited(state->animationTimeline,
                               [](AnimationTimelineState& timeline) { timeline.previewEasing.reset(); }));
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

// Sets the tried easing on the timeline without changing the animation. An empty easing ends the
// trial, while a curve that is not finite is ignored and leaves the current trial running.
void previewSelectedAnimationEasing(EasingPreviewWriter state, const std::optional<AnimationEasing>& easing) {
    if (easing && !effectEditingHasFiniteCurve(*easing)) {
        return;
    }
    state.applyTimeline(edited(state->animationTimeline, [&easing](AnimationTimelineState& timeline) {
        timeline.previewEasing = easing;
    }));
}

// Committing needs no step of its own, as the easing update also clears the tried easing.
void commitSelectedAnimationEasing(AnimationEffectWriter state, EditRoad changes,
                                   const AnimationEasing& easing) {
    updateSelectedAnimationEasing(state, changes, easing);
}

void updateSelectedAnimationTrigger(AnimationStoreWriter state, EditRoad changes, AnimationTrigger trigger) {
    const std::optional<std::size_t> index = selectedAnimationIndex(*state);
    if (!index) {
        return;
    }
    // One copy taken ahead of both list edits, so that trigger and order are recorded as a single
    // change. The index stays valid between them because neither edit adds, removes or moves
    // entries.
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::animations, [&index, trigger](std::vector<DesignAnimation>& list) {
        list[*index].trigger = trigger;
    });
    // Counted after the change, so the animation itself takes part and ends behind its new group.
    const std::int64_t order = nextDefaultOrder(*state, trigger);
    state.editSideStore(&EditorSideStores::animations,
                        [&index, order](std::vector<DesignAnimation>& list) { list[*index].order = order; });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

// Moves the selected animation within the active page's animations that share its trigger, then
// renumbers that group. A step of 0, no selection, or a move that ends at the same place leaves
// the stores and the history untouched.
void reorderSelectedAnimation(AnimationStoreWriter state, EditRoad changes, std::int64_t step) {
    const std::optional<DesignAnimation> selected = step != 0 ? selectedAnimation(*state) : std::nullopt;
    if (!selected) {
        return;
    }
    std::vector<const DesignAnimation*> group = animationsForActivePage(*state);
    std::erase_if(group, [&selected](const DesignAnimation* animation) {
        return animation->trigger != selected->trigger;
    });
    const auto found =
        std::find_if(group.begin(), group.end(),
                     [&selected](const DesignAnimation* animation) { return animation->id == selected->id; });
    // The selected animation may be absent from the active page's list, and then it has no
    // neighbours to move among.
    if (found == group.end()) {
        return;
    }
    const auto from = static_cast<std::size_t>(found - group.begin());
    const auto to = static_cast<std::size_t>(
        steppedIndex(static_cast<std::int64_t>(from), step, static_cast<std::int64_t>(group.size())));
    if (to == from) {
        return;
    }
    const DesignAnimation* moved = group[from];
    // The target index counts in the finished order, so the entry is taken out before it is put
    // back. Moving A from 0 to 2 in A, B, C gives B, C after the erase and B, C, A after the
    // insert; moving C from 2 to 0 gives C, A, B.
    group.erase(group.begin() + static_cast<std::ptrdiff_t>(from));
    group.insert(group.begin() + static_cast<std::ptrdiff_t>(to), moved);
    // Places in the list rather than ids, so a file that repeats an id still gets one number per entry.
    std::vector<std::size_t> places;
    for (const DesignAnimation* animation : group) {
        // The group's pointers lead into the stored list, so the distance from its first element
        // is the entry's index. This must be worked out before editSideStore, which may leave
        // those pointers dangling.
        places.push_back(static_cast<std::size_t>(animation - state->stores.animations.data()));
    }

    const EditorSideStores before = state->stores;
    // The whole group is numbered from 0 without gaps, not just the two entries that changed
    // places: orders 3, 7 and 9 become 0, 1 and 2. Animations with another trigger or on another
    // page keep their numbers.
    state.editSideStore(&EditorSideStores::animations, [&places](std::vector<DesignAnimation>& list) {
        for (std::size_t order = 0; order < places.size(); ++order) {
            list[places[order]].order = static_cast<std::int64_t>(order);
        }
    });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

// The index must be valid, as it is not checked. Recording and persisting are left to the caller,
// which has to copy the stores before calling.
void replaceAnimationTiming(AnimationStoreWriter state, std::size_t index, const AnimationTiming& timing) {
    DesignAnimation changed = state->stores.animations[index];
    changed.timing = timing;
    // Tracks are built from the duration and easing, so they have to be replaced with the timing
    // or they would still describe the old one. The animation's own changes to tracks are not
    // carried over.
    changed.tracks = tracks(changed.effectKind, timing.duration, timing.easing);
    AnimationValidator().validate(changed, state->view.document);
    state.editSideStore(&EditorSideStores::animations, [index, &changed](std::vector<DesignAnimation>& list) {
        list[index] = std::move(changed);
    });
}

} // namespace zentik
