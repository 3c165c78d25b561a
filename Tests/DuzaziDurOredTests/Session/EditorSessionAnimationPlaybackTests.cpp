/*
 * Checks how an editor session plays its animation preview: stepping by elapsed time, toggling,
 * restarting and jumping to a time. The tests open a session on a small two-page document, put the
 * play head in a known state, make a call and read scrubTime and isPlaying back from
 * animationTimeline(). The preview's length bounds the play head, so several tests assert
 * animationPreviewDuration() before relying on it. The last two change that length between ticks,
 * and check that playback itself edits and saves nothing.
 */
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DuzaziDurOredTests/EditorSessionAnimatedWorkspaceFixture.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::makeAnimation;

// Page p1 holds hero and title; page p2 is empty.
DesignDocument playbackDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("p1"));
    test_support::addRootPage(document, test_support::makePage("p2"));
    test_support::attach(document, NodeID("p1"), test_support::makeNode("hero", NodeType::rect, "Hero"));
    test_support::attach(document, NodeID("p1"), test_support::makeNode("title", NodeType::rect, "Title"));
    return document;
}

// Page p1's animations end at 1.2 s.
std::vector<DesignAnimation> endingAt1_2() {
    // An animation ends at the sum of its last two numbers: 0 + 0.5 = 0.5 for "intro" and 0.2 +
    // 1.0 = 1.2 for "outro". The later end sets the length, and the click-triggered animation
    // counts towards it too.
    return {makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0, 0.5),
            makeAnimation("outro", "title", AnimationTrigger::onClick, 0, 0.2, 1.0)};
}

class EditorSessionAnimationPlaybackTest : public test_support::EditorSessionAnimatedWorkspaceFixture {
  protected:
    // This one-argument form hides the base fixture's method of the same name, so the call has to
    // be qualified to reach the two-argument one.
    std::unique_ptr<EditorSession> openedWith(std::vector<DesignAnimation> animations) {
        return EditorSessionAnimatedWorkspaceFixture::openedWith(playbackDocument(), std::move(animations));
    }
};

// A step that would overshoot is cut to the end and stops playback: 1.19 + 1/60 is about 1.207, so
// the play head lands on 1.2. Steps that are negative, zero or not finite leave both the time and
// the playing state as they were. One session serves all rows because setPlayHead overwrites both
// values first.
TEST_F(EditorSessionAnimationPlaybackTest, AdvancingMovesOnlyWhilePlayingAndStopsAtTheEnd) {
    struct Row {
        std::string name;
        double scrubTime;
        bool isPlaying;
        double elapsed;
        double expectedTime;
        bool expectedPlaying;
    };
    const std::vector<Row> rows = {
        {"reaching the end", 1.19, true, 1.0 / 60, 1.2, false},
        {"inside", 0.5, true, 0.25, 0.75, true},
        {"negative step", 0.5, true, -1, 0.5, true},
        {"zero step", 0.5, true, 0, 0.5, true},
        {"NaN step", 0.5, true, test_support::nan, 0.5, true},
        {"infinite step", 0.5, true, test_support::infinity, 0.5, true},
        {"paused", 0.5, false, 0.25, 0.5, false},
    };
    std::unique_ptr<EditorSession> session = openedWith(endingAt1_2());
    ASSERT_EQ(session->animationPreviewDuration(), 1.2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setPlayHead(*session, row.scrubTime, row.isPlaying);

        session->advanceAnimationPreview(row.elapsed);

        EXPECT_EQ(session->animationTimeline().scrubTime, row.expectedTime);
        EXPECT_EQ(session->animationTimeline().isPlaying, row.expectedPlaying);
    }
}

// Toggling keeps the time inside the preview and only flips the playing state. A stopped play head
// at or beyond the end has nothing left to play, so it goes back to 0 before starting.
TEST_F(EditorSessionAnimationPlaybackTest, TogglingFromTheEndPlaysFromTheStart) {
    struct Row {
        std::string name;
        double scrubTime;
        bool isPlaying;
        double expectedTime;
        bool expectedPlaying;
    };
    const std::vector<Row> rows = {
        {"stopped at the end", 1.2, false, 0, true},
        {"stopped past the end", 5, false, 0, true},
        {"paused inside", 0.4, false, 0.4, true},
        {"playing inside", 0.4, true, 0.4, false},
    };
    std::unique_ptr<EditorSession> session = openedWith(endingAt1_2());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setPlayHead(*session, row.scrubTime, row.isPlaying);

        session->toggleAnimationPreviewPlayback();

        EXPECT_EQ(session->animationTimeline().scrubTime, row.expectedTime);
        EXPECT_EQ(session->animationTimeline().isPlaying, row.expectedPlaying);
    }

    // Restarting ignores where the play head was: from 0.9, where a toggle would resume at 0.9, it
    // starts again at 0.
    setPlayHead(*session, 0.9, false);
    session->restartAnimationPreview();
    EXPECT_EQ(session->animationTimeline().scrubTime, 0);
    EXPECT_TRUE(session->animationTimeline().isPlaying);
}

// Finite times are clamped to 0 ... 2, while NaN and infinity both give 0, so infinity is not
// treated as "past the end". Jumping must not start or stop playback, hence the run in both
// states. The starting time 0.25 matches no expected value, so a call that did nothing would fail
// every row.
TEST_F(EditorSessionAnimationPlaybackTest, SettingTheTimeKeepsItInsideThePreview) {
    struct Row {
        std::string name;
        double time;
        double expectedTime;
    };
    const std::vector<Row> rows = {
        {"inside", 1.5, 1.5},
        {"past the end", 5, 2},
        {"negative", -1, 0},
        {"NaN", test_support::nan, 0},
        {"infinite", test_support::infinity, 0},
    };
    // The page's animations end at 2 s.
    std::unique_ptr<EditorSession> session =
        openedWith({makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 1.5)});
    for (const bool isPlaying : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + (isPlaying ? ", playing" : ", stopped"));
            setPlayHead(*session, 0.25, isPlaying);

            session->setAnimationPreviewTime(row.time);

            EXPECT_EQ(session->animationTimeline().scrubTime, row.expectedTime);
            EXPECT_EQ(session->animationTimeline().isPlaying, isPlaying);
        }
    }
}

// With no animation to measure, the length falls back to 1 s, and both the clamp and the stop use
// that value.
TEST_F(EditorSessionAnimationPlaybackTest, APageWithoutAnimationsPlaysOneSecond) {
    std::unique_ptr<EditorSession> session = openedWith(endingAt1_2());
    session->focusPage(NodeID("p2"));
    session->select(std::nullopt);
    ASSERT_EQ(session->animationPreviewDuration(), 1);

    session->setAnimationPreviewTime(5);
    EXPECT_EQ(session->animationTimeline().scrubTime, 1);

    session->restartAnimationPreview();
    // These 59 ticks reach about 0.983, so the preview must still be playing. The 60th has to land
    // on exactly 1 and stop, whatever rounding the repeated additions of 1/60 have built up.
    for (int tick = 1; tick < 60; ++tick) {
        session->advanceAnimationPreview(1.0 / 60);
    }
    EXPECT_TRUE(session->animationTimeline().isPlaying);
    EXPECT_LT(session->animationTimeline().scrubTime, 1);
    session->advanceAnimationPreview(1.0 / 60);
    EXPECT_EQ(session->animationTimeline().scrubTime, 1.0);
    EXPECT_FALSE(session->animationTimeline().isPlaying);
}

// The steps run in order on one session and build on each other: "undone" reverts the retiming
// just before it, and "that page shown" needs the node moved by the step before. Reordering them
// changes the expected ends.
TEST_F(EditorSessionAnimationPlaybackTest, TheTickFollowsEveryChangeOfThePreviewsLength) {
    struct Step {
        std::string name;
        std::function<void(EditorSession&)> change;
        double end;
    };
    const std::vector<Step> steps = {
        {"unchanged", [](EditorSession&) {}, 1.2},
        {"retimed",
         [](EditorSession& session) {
             // The timing call acts on the selected animation, so "intro" is selected first. Its
             // new end is 0 + 3 = 3, which overtakes the 1.2 of "outro".
             session.selectAnimation(AnimationID("intro"));
             session.updateSelectedAnimationTiming(0, 3);
         },
         3},
        {"undone", [](EditorSession& session) { session.undo(); }, 1.2},
        {"its node moved to the other page",
         [](EditorSession& session) {
             // Moving "title" takes "outro" off page p1. What remains there, "intro", ends at 0.5,
             // yet the expected length is 1: a page whose animations end sooner still plays for
             // one second.
             session.dispatch(ReparentNodeCommand(NodeID("title"), NodeID("p2"), 0));
         },
         1},
        {"that page shown", [](EditorSession& session) { session.focusPage(NodeID("p2")); }, 1.2},
        {"another project",
         [](EditorSession& session) {
             session.load(test_support::projectOf(
                 playbackDocument(),
                 {makeAnimation("long", "hero", AnimationTrigger::onPageEnter, 0, 1, 1.5)}));
         },
         2.5},
    };
    std::unique_ptr<EditorSession> session = openedWith(endingAt1_2());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A tick before the change, so a length kept from it would show.
        setPlayHead(*session, 0, true);
        session->advanceAnimationPreview(1.0 / 60);
        step.change(*session);
        ASSERT_EQ(session->animationPreviewDuration(), step.end);

        setPlayHead(*session, 0, true);
        // A step of 100 s overshoots every length in the table, so the play head stops exactly at
        // the length in force now.
        session->advanceAnimationPreview(100);

        EXPECT_EQ(session->animationTimeline().scrubTime, step.end);
        EXPECT_FALSE(session->animationTimeline().isPlaying);
    }
}

// Runs every playback call in a row, then looks for traces of an edit: changed animations, entries
// in the side stacks, an undo step or a save. The session gets its own copy of the list, which
// leaves "stored" as an independent value to compare with.
TEST_F(EditorSessionAnimationPlaybackTest, PlaybackLeavesTheAnimationsHistoryAndFileAlone) {
    const std::vector<DesignAnimation> stored = endingAt1_2();
    std::unique_ptr<EditorSession> session = openedWith(stored);
    session->select(NodeID("hero"));

    session->restartAnimationPreview();
    session->advanceAnimationPreview(0.5);
    session->toggleAnimationPreviewPlayback();
    session->setAnimationPreviewTime(0.8);

    EXPECT_EQ(session->animations(), stored);
    EXPECT_TRUE(EditorSessionTestAccess::sideStacksAreEmpty(*session));
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(savedSinceBackdate(*session));
}

} // namespace
} // namespace zentik
