/*
 * Works out the defaults for a new effect and finds the selected one in the stored list. Delay and
 * order come from animationsForActivePage, so other pages do not count while a page is active; ids
 * and the index are looked up among all stored animations.
 */
#include "DuzaziDurOred/Session/Rules/AnimationEffectQueries.hpp"

#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace zentik {

double nextDefaultDelay(const EditorState& state) {
    std::optional<double> latestEnd;
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
        if (animation->trigger != AnimationTrigger::onPageEnter) {
            continue;
        }
        // Ends are compared, not starts: with ends at 0.9 and 0.4 the next delay is 0.9 + 0.08 =
        // 0.98.
        const double end = animation->timing.delay + animation->timing.duration;
        if (!latestEnd || end > *latestEnd) {
            latestEnd = end;
        }
    }
    return latestEnd ? *latestEnd + effectEditingPageEnterGap : 0;
}

std::int64_t nextDefaultOrder(const EditorState& state, AnimationTrigger trigger) {
    std::optional<std::int64_t> largest;
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
        // Gaps are not filled: orders 0 and 3 give 4.
        if (animation->trigger == trigger && (!largest || animation->order > *largest)) {
            largest = animation->order;
        }
    }
    if (!largest) {
        return 0;
    }
    // A file may hold the largest order there is; the next one stays there rather than overflowing.
    return *largest == std::numeric_limits<std::int64_t>::max() ? *largest : *largest + 1;
}

AnimationID uniqueAnimationID(const EditorState& state, std::string_view base,
                              const std::vector<DesignAnimation>& adding) {
    // The callback answers whether a candidate is taken. `adding` covers animations of the same
    // batch that the state does not hold yet.
    return AnimationID(firstFreeNumberedText(base, [&state, &adding](const std::string& candidate) {
        const AnimationID id(candidate);
        return findAnimation(state, id) != nullptr ||
               std::any_of(adding.begin(), adding.end(),
                           [&id](const DesignAnimation& animation) { return animation.id == id; });
    }));
}

std::optional<std::size_t> selectedAnimationIndex(const EditorState& state) {
    const std::optional<DesignAnimation> selected = selectedAnimation(state);
    if (!selected) {
        return std::nullopt;
    }
    // selectedAnimation returns a copy, whose address says nothing about its place, so the stored
    // entry is found again by id.
    const DesignAnimation* first = findAnimation(state, selected->id);
    if (first == nullptr) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(first - state.stores.animations.data());
}

} // namespace zentik
