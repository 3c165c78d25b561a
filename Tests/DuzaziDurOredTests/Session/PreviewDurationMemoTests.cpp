/*
 * Checks a preview length that is worked out once, kept, and worked out again after a field it
 * depends on is reported or another animation is selected. Each memo is asked with a series of
 * states whose timings differ, so the returned number tells a kept length from a new one.
 */
#include "DuzaziDurOred/Session/Road/PreviewDurationMemo.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentik {
namespace {

// The end is delay plus duration: a delay of 1 and a duration of 2 give a length of 3.
DesignAnimation timedFade(const std::string& id, double delay, double duration) {
    return DesignAnimation(AnimationID(id), std::nullopt, NodeID("gone"), AnimationEffectKind::fade,
                           AnimationTrigger::onPageEnter, 0,
                           AnimationTiming{.delay = delay, .duration = duration}, {});
}

// No page lists the target, so the length is the timeline's selected animation's end.
EditorState stateSelecting(const std::string& id, double delay, double duration) {
    EditorState state;
    state.stores.animations = {timedFade(id, delay, duration)};
    state.animationTimeline.selectedAnimationId = AnimationID(id);
    return state;
}

TEST(PreviewDurationMemoTest, KeepsTheLengthUntilAFieldItReadsIsReported) {
    const struct {
        EditorSessionField field;
        bool forgets;
    } cases[] = {
        {EditorSessionField::document, true},           {EditorSessionField::activePageId, true},
        {EditorSessionField::selection, true},          {EditorSessionField::animations, true},
        {EditorSessionField::animationTimeline, false}, {EditorSessionField::title, false},
    };
    for (const auto& entry : cases) {
        PreviewDurationMemo memo;
        EXPECT_EQ(memo.duration(stateSelecting("fade", 1, 2)), 3);
        memo.noteChange(entry.field);
        // The second state ends at 1 + 4 = 5. A memo that forgot returns 5, while one that kept
        // its length still returns 3: it relies on noteChange and does not notice the new duration
        // by itself.
        EXPECT_EQ(memo.duration(stateSelecting("fade", 1, 4)), entry.forgets ? 5 : 3) << toText(entry.field);
    }
}

TEST(PreviewDurationMemoTest, WorksTheLengthOutAgainForAnotherSelectedAnimation) {
    PreviewDurationMemo memo;
    EXPECT_EQ(memo.duration(stateSelecting("fade", 1, 2)), 3);
    // No change is reported between these calls; the other animation id alone makes the memo work
    // out 0.5 + 1.5 = 2.
    EXPECT_EQ(memo.duration(stateSelecting("other", 0.5, 1.5)), 2);
    // Never below a second.
    EXPECT_EQ(memo.duration(stateSelecting("short", 0, 0.25)), 1);
}

} // namespace
} // namespace zentik
