/*
 * Builds presentation runtimes from the three slides and checks what the slides hold, where
 * playing starts, how animations are ordered and timed, and which preview each command is drawn
 * with. `advancePresentationStep` starts a reveal or moves on, and `advance` lets time pass until
 * the reveal ends. Many tests write the runtime's fields directly to reach a moment in playing,
 * then call one method. Comparing with a runtime built from slides, index and title alone checks
 * that all other state is at its defaults.
 */
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/Playback/PlaybackDocuments.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::animationIds;
using test_support::commandIds;
using test_support::LaidOutDocument;
using test_support::makeAnimation;

PresentationRuntime presentation(const std::vector<DesignAnimation>& animations,
                                 const std::optional<NodeID>& startPageId = std::nullopt) {
    // The document, layout and draw list live only until the helper returns, while the tests go on
    // using the runtime, which therefore has to hold its slides' data itself.
    const LaidOutDocument state = test_support::laidOut(test_support::threeSlides());
    return PresentationRuntime::build("Deck", state.document, state.layout, state.commands, animations,
                                      startPageId);
}

// The animation with one linear track of `property` from `from` to `to` over its duration instead of the
// fade.
DesignAnimation retracked(DesignAnimation animation, AnimatableProperty property, double from, double to) {
    // Replaces the whole track list, so the animation drives this one property and nothing else.
    // The last keyframe lies at the animation's duration, so the delay is not part of the track's
    // time.
    animation.tracks = {
        AnimationTrack{.property = property,
                       .keyframes = {Keyframe{.time = 0, .value = from},
                                     Keyframe{.time = animation.timing.duration, .value = to}}}};
    return animation;
}

// Gives the first command of the node as a reference into `commands`, so the list must outlive the
// result. A missing command throws and fails the test instead of returning something to compare.
const RenderCommand& commandOf(const std::vector<RenderCommand>& commands, const std::string& id) {
    for (const RenderCommand& command : commands) {
        if (commandNodeId(command) == NodeID(id)) {
            return command;
        }
    }
    throw std::runtime_error("no command for " + id);
}

TEST(PresentationRuntimeTest, SlidesHoldTheirPagesCommandsMovedIntoPageCoordinates) {
    const LaidOutDocument state = test_support::laidOut(test_support::threeSlides());
    const RenderCommand& onCanvas = commandOf(state.commands, "r3");
    // r3 lies at x 40 on p2, and p2 begins at x 1320, which makes 1360 on the canvas.
    ASSERT_EQ(commandFrame(onCanvas), (Rect{1360, 40, 100, 50}));
    const PresentationRuntime runtime = PresentationRuntime::build(
        "Deck", state.document, state.layout, state.commands,
        {makeAnimation("on-r3", "r3"), makeAnimation("on-r1", "r1", AnimationTrigger::onClick),
         makeAnimation("on-page", "p1"), makeAnimation("on-nothing", "ghost")},
        std::nullopt);

    EXPECT_EQ(runtime.title, "Deck");
    ASSERT_EQ(runtime.slides.size(), 3U);
    const PresentationSlide& second = runtime.slides[1];
    test_support::expectSecondOfThreeSlides(second);
    // The page's own command moves too, from x 1320 to 0, so the slide starts at its own origin.
    EXPECT_EQ(commandFrame(second.commands[0]), (Rect{0, 0, 1080, 1350}));
    // Only x and y move: size and style are the canvas command's.
    RenderCommand expected = onCanvas;
    // The shift takes p2's x of 1320 from 1360 and leaves 40; y stays 40 because the page lies at
    // y 0.
    std::get<RenderRect>(expected).frame = Rect{40, 40, 100, 50};
    EXPECT_EQ(commandOf(second.commands, "r3"), expected);
    EXPECT_EQ(animationIds(second.animations), (std::vector<std::string>{"on-r3"}));

    // The frame f1 has no command of its own, but its children r1 and r2 are still found through
    // it.
    EXPECT_EQ(commandIds(runtime.slides[0].commands), (std::vector<std::string>{"p1", "r1", "r2"}));
    // An animation belongs to the slide whose page is its target or contains it. The page counts
    // as a target itself, and the one aimed at the unknown ghost turns up on none of the three
    // slides.
    EXPECT_EQ(animationIds(runtime.slides[0].animations), (std::vector<std::string>{"on-page", "on-r1"}));
    EXPECT_TRUE(runtime.slides[2].animations.empty());
    EXPECT_EQ(runtime.currentVisibleCommands(), runtime.slides[0].commands);
}

TEST(PresentationRuntimeTest, StartsOnTheSlideOfTheStartPage) {
    // An id that is not a listed page falls back to the first slide. That holds for r3 too: it
    // lies on p2 but is no page, so it gives 0 and not 1.
    const std::vector<std::pair<std::optional<NodeID>, std::int64_t>> rows = {
        {NodeID("p2"), 1}, {NodeID("p3"), 2}, {NodeID("ghost"), 0}, {NodeID("r3"), 0}, {std::nullopt, 0}};
    for (const auto& [startPage, index] : rows) {
        SCOPED_TRACE(startPage ? startPage->rawValue() : "none");
        const PresentationRuntime runtime = presentation({}, startPage);
        EXPECT_EQ(runtime.currentIndex, index);
        EXPECT_EQ(runtime, (PresentationRuntime{runtime.slides, index, "Deck"}));
    }
}

TEST(PresentationRuntimeTest, AnimationsPlayByTriggerRankOrderDelayThenId) {
    // NaN compares as false with each number, so a plain less-than on delays would give no
    // consistent order. The reveals with such a delay are expected after those with a number.
    const double nan = test_support::nan;
    const PresentationRuntime runtime = presentation({
        makeAnimation("timeline", "r1", AnimationTrigger::timeline),
        makeAnimation("manual", "r1", AnimationTrigger::manual),
        makeAnimation("nan-2", "r1", AnimationTrigger::onClick, 0, nan),
        makeAnimation("tap-late", "r2", AnimationTrigger::onTap, 0, 0.5),
        makeAnimation("click-order-1", "r1", AnimationTrigger::onClick, 1),
        makeAnimation("b-click", "r1", AnimationTrigger::onClick, 0, 0.3),
        makeAnimation("nan-1", "r2", AnimationTrigger::onTap, 0, nan),
        makeAnimation("a-tap", "r2", AnimationTrigger::onTap, 0, 0.3),
        makeAnimation("click-early", "r1", AnimationTrigger::onClick, 0, 0.1),
        makeAnimation("appear", "r2", AnimationTrigger::onAppear, 0),
        makeAnimation("enter", "r1", AnimationTrigger::onPageEnter, 5),
    });
    // Clicks and taps share one rank, so a-tap comes before b-click by id at the same delay of
    // 0.3. Delays run 0.1, 0.3, 0.3, 0.5, then NaN, where the id decides again. Order outweighs
    // delay: click-order-1 has order 1 and comes last.
    const std::vector<std::string> reveals = {"click-early", "a-tap", "b-click",      "tap-late",
                                              "nan-1",       "nan-2", "click-order-1"};
    // The trigger's rank outweighs the order: enter has order 5 and still comes before appear with
    // order 0.
    std::vector<std::string> all = {"enter", "appear"};
    all.insert(all.end(), reveals.begin(), reveals.end());
    all.insert(all.end(), {"manual", "timeline"});
    EXPECT_EQ(animationIds(runtime.currentSlide().animations), all);
    // Only click and tap animations wait for Next. The page-enter, appear, manual and timeline
    // ones are on the slide but are not reveals.
    EXPECT_EQ(animationIds(runtime.revealAnimations()), reveals);
}

TEST(PresentationRuntimeTest, ARevealFinishesWhenItsTimeReachesDelayPlusDuration) {
    const double nan = test_support::nan;
    struct Row {
        std::string name;
        double delay;
        double duration;
        std::vector<double> steps;
        bool finished;
        double slideTime;
    };
    // The end is delay plus duration and is inclusive: 0.25 + 0.5 is 0.75, so three steps of 0.25
    // finish the reveal and two do not. A step of 0 finishes a reveal whose end is 0, as with
    // delay -0.5 and duration 0.5.
    const std::vector<Row> rows = {
        {"short of the end", 0.25, 0.5, {0.25, 0.25}, false, 0.5},
        {"exactly at the end", 0.25, 0.5, {0.25, 0.25, 0.25}, true, 0.75},
        {"past the end", 0.25, 0.5, {2}, true, 2},
        {"no time for a reveal of no time", 0, 0, {0}, true, 0},
        {"no time for a reveal ending at 0", -0.5, 0.5, {0}, true, 0},
        {"no time for a reveal that takes time", 0, 0.5, {0}, false, 0},
        {"a negative step", 0, 0.5, {-1}, false, 0},
        {"a NaN step", 0, 0.5, {nan}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PresentationRuntime runtime = presentation(
            {makeAnimation("reveal", "r1", AnimationTrigger::onClick, 0, row.delay, row.duration)});
        // The reveal has to be started first; `advance` moves on only a reveal that is already
        // playing.
        ASSERT_TRUE(runtime.advancePresentationStep());
        double revealTime = 0;
        for (const double step : row.steps) {
            runtime.advance(step);
            // The comparison is false for NaN as well as for negative steps, so both count as no
            // time.
            revealTime += step >= 0 ? step : 0;
        }
        EXPECT_EQ(runtime.slideElapsedTime, row.slideTime);
        EXPECT_EQ(runtime.revealStep, row.finished ? 1 : 0);
        EXPECT_EQ(runtime.activeRevealAnimationId,
                  row.finished ? std::nullopt : std::optional<AnimationID>(AnimationID("reveal")));
        // Finishing sets the reveal's time back to 0 but leaves the slide's time alone: a single
        // step of 2 ends with slide time 2 and reveal time 0.
        EXPECT_EQ(runtime.activeRevealElapsedTime, row.finished ? 0 : revealTime);
        EXPECT_EQ(runtime.completedRevealAnimationIds,
                  row.finished ? std::set<AnimationID>{AnimationID("reveal")} : std::set<AnimationID>{});
    }
}

TEST(PresentationRuntimeTest, APlayingRevealNotOnTheSlideOnlyLetsSlideTimePass) {
    PresentationRuntime runtime = presentation({makeAnimation("reveal", "r1", AnimationTrigger::onClick)});
    // No animation on the slide has this id, so there is no delay or duration to measure against.
    // The id stays set, its time stays 0 and no step is counted, however long the slide runs.
    runtime.activeRevealAnimationId = AnimationID("elsewhere");
    runtime.advance(5);
    EXPECT_EQ(runtime.slideElapsedTime, 5);
    EXPECT_EQ(runtime.activeRevealElapsedTime, 0);
    EXPECT_EQ(runtime.activeRevealAnimationId, AnimationID("elsewhere"));
    EXPECT_EQ(runtime.revealStep, 0);
}

TEST(PresentationRuntimeTest, AnimatesUntilTheLastAutomaticAnimationEnds) {
    const std::vector<DesignAnimation> animations = {
        makeAnimation("enter", "r1", AnimationTrigger::onPageEnter, 0, 0.2, 1.0),
        makeAnimation("appear", "r2", AnimationTrigger::onAppear, 0, 0.1, 0.5),
        makeAnimation("reveal", "r2", AnimationTrigger::onClick, 0, 0, 5),
        makeAnimation("timeline", "r1", AnimationTrigger::timeline, 0, 0, 10),
        makeAnimation("manual", "r4", AnimationTrigger::manual, 0, 0, 10),
        makeAnimation("reveal-p3", "r4", AnimationTrigger::onTap, 0, 0, 10),
    };
    // Enter ends last of the automatic animations, at 0.2 + 1.0 = 1.2, while appear ends at 0.6.
    // At 1.19 the slide is still animating, at exactly 1.2 no longer, and the timeline animation
    // of length 10 does not prolong it.
    const std::vector<std::pair<double, bool>> rows = {{0, true}, {1.19, true}, {1.2, false}, {3, false}};
    for (const auto& [slideTime, animating] : rows) {
        SCOPED_TRACE(slideTime);
        PresentationRuntime runtime = presentation(animations);
        runtime.slideElapsedTime = slideTime;
        EXPECT_EQ(runtime.isAnimating(), animating);
        // A playing reveal counts whatever the slide time is, even at 3, when the automatic
        // animations are long over.
        runtime.advancePresentationStep();
        EXPECT_TRUE(runtime.isAnimating()) << "a reveal plays";
    }
    // The last slide has a reveal not yet started and animations that never play here.
    PresentationRuntime lastSlide = presentation(animations, NodeID("p3"));
    EXPECT_FALSE(lastSlide.isAnimating());
}

TEST(PresentationRuntimeTest, PreviewsTakeTheLatestAnimationOfANodeWhole) {
    const DesignAnimation reveal = makeAnimation("reveal", "r2", AnimationTrigger::onClick, 0, 0.5, 1);
    DesignAnimation broken = makeAnimation("broken", "r1", AnimationTrigger::onAppear, 1);
    // With order 1 this is the last of r1's automatic animations, but it has no tracks. It must
    // not hide b-move, the latest one that has something to show.
    broken.tracks.clear();
    const std::vector<DesignAnimation> animations = {
        makeAnimation("a-fade", "r1", AnimationTrigger::onPageEnter),
        retracked(makeAnimation("b-move", "r1", AnimationTrigger::onAppear), AnimatableProperty::transformX,
                  0, 100),
        broken,
        retracked(makeAnimation("manual", "r1", AnimationTrigger::manual), AnimatableProperty::scale, 1, 3),
        retracked(makeAnimation("timeline", "r2", AnimationTrigger::timeline), AnimatableProperty::scale, 1,
                  3),
        reveal,
    };
    // Both a-fade and b-move apply to r1, and b-move wins as a whole: x is halfway from 0 to 100
    // at slide time 0.5, and no opacity is mixed in from the fade.
    const EditorResolvedAnimationPreview moved{.opacity = std::nullopt, .transformX = 50};
    const auto revealAt = [](double opacity) { return EditorResolvedAnimationPreview{.opacity = opacity}; };
    struct Row {
        std::string name;
        std::function<void(PresentationRuntime&)> arrange;
        EditorResolvedAnimationPreview r2;
    };
    const std::vector<Row> rows = {
        {"a reveal not started shows its start", [](PresentationRuntime&) {}, revealAt(0)},
        {"a playing reveal at its time, delay included",
         [](PresentationRuntime& runtime) {
             runtime.advancePresentationStep();
             // The reveal's time includes its delay: 0.75 less the delay of 0.5 leaves 0.25 of a
             // duration of 1, hence an opacity of 0.25.
             runtime.activeRevealElapsedTime = 0.75;
         },
         revealAt(0.25)},
        {"a finished reveal at its end",
         [](PresentationRuntime& runtime) {
             runtime.completedRevealAnimationIds.insert(AnimationID("reveal"));
         },
         revealAt(1)},
        {"a reveal before the step at its end", [](PresentationRuntime& runtime) { runtime.revealStep = 1; },
         revealAt(1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PresentationRuntime runtime = presentation(animations);
        // Drives r1's automatic animation only. The reveal on r2 keeps its own clock, so before it
        // starts it shows opacity 0 although the slide has been running.
        runtime.slideElapsedTime = 0.5;
        row.arrange(runtime);
        const std::vector<PresentationRenderCommand> drawn = runtime.currentAnimatedCommands();
        const std::vector<RenderCommand>& commands = runtime.currentSlide().commands;
        // The expected list below picks commands by position, so their order of page, r1, r2 is
        // settled first.
        ASSERT_EQ(commandIds(commands), (std::vector<std::string>{"p1", "r1", "r2"}));
        EXPECT_EQ(drawn, (std::vector<PresentationRenderCommand>{
                             {commands[0], std::nullopt}, {commands[1], moved}, {commands[2], row.r2}}));
    }

    PresentationRuntime runtime = presentation(animations);
    // The second slide has no animations. Its commands must still be listed, each with an empty
    // preview.
    runtime.goToNextSlide();
    for (const PresentationRenderCommand& entry : runtime.currentAnimatedCommands()) {
        EXPECT_EQ(entry.animationPreview, std::nullopt)
            << "no animation on " << commandNodeId(entry.command).rawValue();
    }
}

TEST(PresentationRuntimeTest, EverySlideChangeStartsTheSlideFromItsBeginning) {
    struct Row {
        std::string name;
        std::int64_t from;
        std::function<void(PresentationRuntime&)> move;
        std::int64_t to;
    };
    // Moving past either end stays on the same slide but resets it all the same. Restart goes to
    // the first slide, while starting the current slide keeps the index at 1.
    const std::vector<Row> rows = {
        {"next", 0, [](PresentationRuntime& r) { r.goToNextSlide(); }, 1},
        {"next on the last slide", 2, [](PresentationRuntime& r) { r.goToNextSlide(); }, 2},
        {"previous", 2, [](PresentationRuntime& r) { r.goToPreviousSlide(); }, 1},
        {"previous on the first slide", 0, [](PresentationRuntime& r) { r.goToPreviousSlide(); }, 0},
        {"first", 2, [](PresentationRuntime& r) { r.goToFirstSlide(); }, 0},
        {"restart", 1, [](PresentationRuntime& r) { r.restart(); }, 0},
        {"last", 0, [](PresentationRuntime& r) { r.goToLastSlide(); }, 2},
        {"the current slide again", 1, [](PresentationRuntime& r) { r.startCurrentSlide(); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PresentationRuntime runtime = presentation({});
        // Each field that playing can change is given a value other than its default, so one that
        // a move forgets to reset shows up in the comparison.
        runtime.currentIndex = row.from;
        runtime.revealStep = 1;
        runtime.slideElapsedTime = 0.7;
        runtime.activeRevealAnimationId = AnimationID("playing");
        runtime.activeRevealElapsedTime = 0.2;
        runtime.completedRevealAnimationIds = {AnimationID("done")};
        row.move(runtime);
        EXPECT_EQ(runtime, (PresentationRuntime{runtime.slides, row.to, "Deck"}));
    }
}

TEST(PresentationRuntimeTest, NextIsOfferedWhileARevealOrASlideIsLeft) {
    struct Row {
        std::string name;
        std::vector<DesignAnimation> animations;
        std::function<void(PresentationRuntime&)> arrange;
        bool canGoNext;
    };
    // r4 lies on p3, the last slide, so this reveal alone decides whether Next is still offered
    // there.
    const auto reveal = makeAnimation("reveal", "r4", AnimationTrigger::onTap);
    const std::vector<Row> rows = {
        {"a slide follows", {}, [](PresentationRuntime& r) { r.currentIndex = 1; }, true},
        {"the last slide without reveals",
         {makeAnimation("manual", "r4", AnimationTrigger::manual)},
         [](PresentationRuntime&) {},
         false},
        {"the last slide with a reveal left", {reveal}, [](PresentationRuntime&) {}, true},
        {"the last slide's reveal playing",
         {reveal},
         [](PresentationRuntime& r) { r.advancePresentationStep(); },
         true},
        {"the last slide's reveal finished",
         {reveal},
         [](PresentationRuntime& r) {
             r.advancePresentationStep();
             // A single step of 1 is enough to end the reveal. With it finished and no slide after
             // this one, nothing is left for Next.
             r.advance(1);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts on the last slide; only the first row steps back to index 1, where another slide
        // follows.
        PresentationRuntime runtime = presentation(row.animations, NodeID("p3"));
        row.arrange(runtime);
        EXPECT_EQ(runtime.canGoNext(), row.canGoNext);
    }
}

} // namespace
} // namespace zentik
