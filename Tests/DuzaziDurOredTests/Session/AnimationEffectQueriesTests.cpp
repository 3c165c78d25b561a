/*
 * Checks the queries that supply defaults for a new animation, namely its delay, order and id, and
 * the lookup of the selected animation's index. They read an editor state holding a document, an
 * active page and one list of animations for the whole project. Delay and order look only at
 * animations whose node lies on the active page, whereas ids and the selected index are resolved
 * against the whole list.
 */
#include "DuzaziDurOred/Session/Rules/AnimationEffectQueries.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::makeAnimation;

// The three pages (p1 > f1 > r1, r2; p2 > r3; p3 empty) on p1, with the animations.
EditorState onFirstPage(std::vector<DesignAnimation> animations) {
    // Only the parts set here differ from a default state; in particular no animation is selected
    // yet.
    EditorState state;
    state.view.document = test_support::threePages();
    state.focus.activePageId = NodeID("p1");
    state.stores.animations = std::move(animations);
    return state;
}

TEST(AnimationEffectQueriesTest, NextDelayFollowsTheActivePagesLatestPageEnterAnimation) {
    struct Row {
        std::string name;
        std::vector<DesignAnimation> animations;
        double expected;
    };
    // The result is the largest delay plus duration, plus a gap of 0.08. In the second row the
    // ends are 0.5 + 2 = 2.5 and 1 + 0.5 = 1.5, so 2.5 counts although it is listed first. Without
    // a matching animation the result is 0, with no gap added.
    const std::vector<Row> rows = {
        {"no animation", {}, 0},
        {"latest end, not the last one",
         {makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 0.5, 2),
          makeAnimation("b", "r2", AnimationTrigger::onPageEnter, 1, 1, 0.5)},
         2.5 + 0.08},
        {"other triggers and pages left out",
         {makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 0, 1),
          makeAnimation("click", "r2", AnimationTrigger::onClick, 0, 3, 1),
          makeAnimation("elsewhere", "r3", AnimationTrigger::onPageEnter, 0, 5, 1)},
         1 + 0.08},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares doubles exactly, which works because the expected values are written as the
        // same sum of end and gap rather than as rounded decimals.
        EXPECT_EQ(nextDefaultDelay(onFirstPage(row.animations)), row.expected);
    }
}

TEST(AnimationEffectQueriesTest, NextOrderCountsTheTriggersGroupOnTheActivePage) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::string name;
        std::vector<DesignAnimation> animations;
        std::int64_t expected;
    };
    // Gaps in the numbering are not filled: orders 4 and 2 give 5, not 3. An empty group starts at
    // 0. The last row stays at the largest value, since adding one would overflow a signed
    // integer.
    const std::vector<Row> rows = {
        {"no animation", {}, 0},
        {"one past the largest",
         {makeAnimation("a", "r1", AnimationTrigger::onClick, 4),
          makeAnimation("b", "r2", AnimationTrigger::onClick, 2)},
         5},
        {"other triggers and pages left out",
         {makeAnimation("a", "r1", AnimationTrigger::onClick, 1),
          makeAnimation("enter", "r2", AnimationTrigger::onPageEnter, 9),
          makeAnimation("elsewhere", "r3", AnimationTrigger::onClick, 7)},
         2},
        {"the largest order stays", {makeAnimation("a", "r1", AnimationTrigger::onClick, largest)}, largest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nextDefaultOrder(onFirstPage(row.animations), AnimationTrigger::onClick), row.expected);
    }
}

TEST(AnimationEffectQueriesTest, UniqueIdSkipsTheProjectsAndTheAddedIds) {
    const EditorState state = onFirstPage({makeAnimation("r1-fade", "r1"), makeAnimation("r2-fade-2", "r2")});
    // A free base id is returned as it is, even though r2-fade-2 is taken. Numbering begins only
    // on a clash, with 2, and goes on past ids found either in the state or in the list passed
    // along: r1-fade, then r1-fade-2, gives r1-fade-3.
    EXPECT_EQ(uniqueAnimationID(state, "r2-fade", {}), AnimationID("r2-fade"));
    EXPECT_EQ(uniqueAnimationID(state, "r1-fade", {}), AnimationID("r1-fade-2"));
    EXPECT_EQ(uniqueAnimationID(state, "r1-fade", {makeAnimation("r1-fade-2", "r1")}),
              AnimationID("r1-fade-3"));
}

TEST(AnimationEffectQueriesTest, SelectedIndexIsTheFirstEntryWithTheSelectedId) {
    // The id b occurs twice, at indexes 1 and 2, so the lookup has to settle on the first. No
    // selection and a selected id that matches no entry both give nullopt.
    EditorState state = onFirstPage({makeAnimation("a", "r1"), makeAnimation("b", "r2"),
                                     makeAnimation("b", "r1", AnimationTrigger::onClick)});
    EXPECT_EQ(selectedAnimationIndex(state), std::nullopt);

    state.animationTimeline.selectedAnimationId = AnimationID("b");
    EXPECT_EQ(selectedAnimationIndex(state), std::optional<std::size_t>(1));

    state.animationTimeline.selectedAnimationId = AnimationID("missing");
    EXPECT_EQ(selectedAnimationIndex(state), std::nullopt);
}

} // namespace
} // namespace zentik
